/*
 * Fills a DesktopHostSettings from the "host" section of the settings. fromSettings starts from a
 * default-constructed object and hands each field's present value to the getter as its fallback,
 * so the defaults live in the struct alone. The two choices kept as enums pass through text
 * parsers, which warn about an unknown word and return the default they were given.
 */
#include "host/DesktopHostSettings.h"

#include "engine/base/Log.h"
#include "engine/settings/Settings.h"

namespace host {
namespace {

// The words match exactly, in lower case: "Approve" is unknown, is logged and gives `fallback`.
// The message ends in "approving", which holds because the caller passes the struct's default,
// Approve; a new default needs new wording here.
DesktopHostSettings::StoreAnswer parseStoreAnswer(const std::string& text,
                                                  DesktopHostSettings::StoreAnswer fallback) {
  using A = DesktopHostSettings::StoreAnswer;
  if (text == "approve") return A::Approve;
  if (text == "decline") return A::Decline;
  if (text == "restore") return A::Restore;
  if (text == "fail") return A::Fail;
  if (text == "never") return A::Never;
  ENGINE_LOG_W(
      "settings: host.store.answer \"%s\" is not approve, decline, restore, fail or "
      "never; approving",
      text.c_str());
  return fallback;
}

// Works like parseStoreAnswer: an unknown word is logged and gives `fallback`, which the message
// names as "window".
DesktopHostSettings::StorePrompt parseStorePrompt(const std::string& text,
                                                  DesktopHostSettings::StorePrompt fallback) {
  using P = DesktopHostSettings::StorePrompt;
  if (text == "window") return P::Window;
  if (text == "always") return P::Always;
  if (text == "never") return P::Never;
  ENGINE_LOG_W("settings: host.store.prompt \"%s\" is not window, always or never; window",
               text.c_str());
  return fallback;
}

}  // namespace

DesktopHostSettings DesktopHostSettings::fromSettings(const engine::Settings& s) {
  DesktopHostSettings d;
  if (s.has("host.store.answer")) {
    d.storeAnswer = parseStoreAnswer(s.getString("host.store.answer", "approve"), d.storeAnswer);
  }
  d.storeDelaySeconds = s.getNumber("host.store.delaySeconds", d.storeDelaySeconds);
  // Parsed only when the key is there, so a missing key keeps the default without reaching the
  // parser and its warning.
  if (s.has("host.store.prompt")) {
    d.storePrompt = parseStorePrompt(s.getString("host.store.prompt", ""), d.storePrompt);
  }
  d.interstitialReady = s.getBool("host.ads.interstitialReady", d.interstitialReady);
  d.interstitialSeconds = s.getNumber("host.ads.interstitialSeconds", d.interstitialSeconds);
  d.videoAvailable = s.getString("host.ads.videoAvailable", d.videoAvailable);
  d.videoSeconds = s.getNumber("host.ads.videoSeconds", d.videoSeconds);
  d.videoAnswer = s.getString("host.ads.videoAnswer", d.videoAnswer);
  d.network = s.getString("host.network", d.network);
  // A list is read from the JSON document itself. The has() test comes first because at() throws
  // on a missing key.
  if (s.has("host.installedApps")) {
    const auto& doc = s.document();
    const auto& apps = doc.at("host").at("installedApps");
    if (apps.is_array()) {
      for (const auto& a : apps) {
        // Entries of another type are passed over without a warning: ["a", 5, "b"] installs "a"
        // and "b".
        if (a.is_string()) d.installedApps.push_back(a.get<std::string>());
      }
    } else {
      ENGINE_LOG_W("settings: host.installedApps is not a list of texts; none installed");
    }
  }
  d.remoteConfigDelaySeconds =
      s.getNumber("host.remoteConfig.delaySeconds", d.remoteConfigDelaySeconds);
  d.downloadPage = s.getString("host.pages.download", d.downloadPage);
  d.ratingPage = s.getString("host.pages.rating", d.ratingPage);
  d.updatePage = s.getString("host.pages.update", d.updatePage);
  d.facebookLoginAnswer = s.getString("host.facebook.loginAnswer", d.facebookLoginAnswer);
  d.facebookDelaySeconds = s.getNumber("host.facebook.delaySeconds", d.facebookDelaySeconds);
  d.facebookSessionEndsAfterSeconds =
      s.getNumber("host.facebook.sessionEndsAfterSeconds", d.facebookSessionEndsAfterSeconds);
  d.desktopNotice = s.getBool("host.notifications.desktopNotice", d.desktopNotice);
  return d;
}

}  // namespace host
