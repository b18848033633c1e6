#pragma once

#include <optional>
#include <string>

class HostBridge;

// The two host questions that several screens share. Nothing means the host gave no clear
// answer: callers that skip work on false go on, callers that act only on true do not.

// Android asks the host; every other platform is connected.
std::optional<bool> isNetworkConnected(HostBridge& bridge);

// Android asks by package id, iPhone, iPad and Mac by app name; a failed call is not
// installed; other platforms give nothing.
std::optional<bool> isAppInstalled(HostBridge& bridge, const std::string& app);
