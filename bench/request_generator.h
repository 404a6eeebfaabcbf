// Requests as the host writes them, of any size: its settings, current
// attributes, indicated points and a drawing that mixes every entity kind,
// polylines, dimensions and Japanese texts, with attribute changes between
// the entities. The same seed always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>

enum class RequestEncoding { Cp932, Utf8WithSignature };

struct RequestShape {
  int64_t entities = 1000;  // entities of the drawing (a polyline line counts as one)
  RequestEncoding encoding = RequestEncoding::Cp932;
  uint32_t seed = 1;
};

// The whole file, CR LF after every line.
std::string MakeRequest(const RequestShape& shape);
