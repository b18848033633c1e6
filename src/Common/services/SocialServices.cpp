/*
 * Compares the host's answer, exact to the letter, with four known texts and calls the one dialog
 * method that matches.
 */
#include "Common/services/SocialServices.h"

bool facebookCallback(FacebookConnectDlgApi& dialog, const std::string& answer) {
  if (answer == "login_success") {
    dialog.onLoggedIn();
  } else if (answer == "login_error") {
    dialog.onLoginError();
  } else if (answer == "login_cancel") {
    dialog.onLoginCancel();
  } else if (answer == "logout_success") {
    dialog.onLoggedOut();
  } else {
    return false;
  }
  return true;
}
