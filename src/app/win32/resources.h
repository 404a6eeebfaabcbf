// Resource ids shared by Tavik.rc and the window code.
#pragma once
#define IDI_TAVIK 1  // the lowest icon id: Explorer shows it for the file
