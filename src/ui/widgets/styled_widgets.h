#pragma once

namespace UI::MUI {

/// Tells the styles which widget class each record kind binds onto, and which mesh effect each effect style names. Runs
/// before the UI configuration is read: a style made before its class is known binds nothing.
void RegisterStyledWidgets();

}  // namespace UI::MUI
