#pragma once

class HostBridge;

// The store pages the host opens for the game. A failed call logs its line (Android) or
// resumes the frame loop (iOS) and the caller carries on.

// The sister game's download page: Android, and CrossPromotion on iPhone, iPad and Mac.
// True when the host took the call.
bool downloadGame(HostBridge& bridge);
// The rating page: Android, and IAPHelper on iPhone.
void reviewGame(HostBridge& bridge);
// The update page: CrossPromotion on iPhone, iPad and Mac.
void updateGame(HostBridge& bridge);
