#pragma once
// Identifiers of the program's resources, controls and commands.

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_CONFIGURATOR_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;  // the program's icon
inline constexpr int IDB_TREE_IMAGES = 146;

inline constexpr int IDC_ATTRIB_EDITOR = 1000;
inline constexpr int IDC_CLOSE = 1001;
inline constexpr int IDC_SAVE = 1002;
// The line under the tree that says a number's range while it is edited.
inline constexpr int IDC_RANGE = 1003;

// The system menu's About item; the window system keeps the lowest four bits.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
