#pragma once

#include "data/json/Json.h"

/// Reads the JSON text that is kept under a preference key. False when there is none or it does not fit; what was read
/// before a failure stays in the target.
bool loadSavedJson(const std::string& key, json::Field target);

/// Keeps a record or a member list under a preference key, without flushing.
void saveJson(const std::string& key, json::Field source);
