#pragma once

// The only way in to cereal and RapidJSON, for the few source files that need more than Json.h offers. cereal comes
// first because it turns RapidJSON's assertions into exceptions.

#include <cereal/archives/json.hpp>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/json/Json.h"
