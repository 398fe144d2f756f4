#pragma once

#include <string>

/// Makes a device that has no account yet take over the one that the server knows by this uuid, at its next login.
/// Call it before the launch.
void adoptAccount(const std::string& uuid);
