#pragma once
// The on-screen keyboard, through the platform's input method.
namespace tessaro::app {

void showSoftInputPanel();
void hideSoftInputPanelIfShown();

} // namespace tessaro::app
