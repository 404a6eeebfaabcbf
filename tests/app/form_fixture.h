// A form in a fresh folder of its own: the executable's path, the request
// and the settings file lie there, and a scripted view stands in for the
// window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "exchange/scratch_folder.h"

// The lines as a file holds them, each ended by `end`.
inline std::string Lines(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const auto& line : lines) text += line + end;
  return text;
}

class ScriptedView final : public FormView {
 public:
  // What the user does while the dialog is shown; nothing by default.
  std::function<void(TForm1&)> User;
  // The colour dialog's answer: confirmed with this colour, or cancelled.
  bool ConfirmColor = false;
  int32_t ChosenColor = 0;

  // The answer to every question, and the questions asked.
  bool Answer = true;
  std::vector<std::u16string> Questions;

  int Shows = 0;
  int Closes = 0;

  void ShowModal(TForm1& form) override {
    ++Shows;
    if (User) User(form);
  }
  bool ChooseColor(int32_t& color) override {
    if (ConfirmColor) color = ChosenColor;
    return ConfirmColor;
  }
  void Close() override { ++Closes; }
  bool Confirm(const std::u16string& question) override {
    Questions.push_back(question);
    return Answer;
  }
};

class FormTest : public testing::Test {
 protected:
  std::filesystem::path Request() const { return folder / "JWC_TEMP.TXT"; }
  std::filesystem::path Settings() const { return folder / "Tavik.dat"; }

  // A new form started with `args`, as if Tavik.exe lay in the folder.
  TForm1& Start(std::vector<std::u16string> args) {
    form = std::make_unique<TForm1>(view, std::move(args), (folder / "Tavik.exe").u16string());
    return *form;
  }
  // The whole run: start-up, the scripted user, close.
  TForm1& RunForm(std::vector<std::u16string> args) {
    Start(std::move(args)).Execute();
    return *form;
  }

  ScratchFolder folder;
  ScriptedView view;
  std::unique_ptr<TForm1> form;
};
