#pragma once

// The results a dialog ends with; callers compare exec()'s value with these.
namespace ModalResult {

inline constexpr int Ok = 1;           // OK, Yes or Add
inline constexpr int Cancel = 2;       // Cancel or No
inline constexpr int PromptCancel = 3; // Cancel in the three-button save prompt

} // namespace ModalResult
