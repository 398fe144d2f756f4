#pragma once

// The only way in to cereal and RapidJSON, for the few source files that need more than Json.h offers. cereal comes
// first because it turns RapidJSON's assertions into exceptions.

// RapidJSON skips white space and copies strings sixteen bytes at a time where the processor has SSE2. Those loads may
// read past a text's end within its last aligned sixteen bytes, which the address sanitizer would report, and the
// thread sanitizer too, as a read of freed memory when a freed block lies just behind the text.
#if defined(__SSE2__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && !defined(RAPIDJSON_SSE2)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
#define RAPIDJSON_SSE2
#endif
#else
#define RAPIDJSON_SSE2
#endif
#endif

#include <cereal/archives/json.hpp>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/json/Json.h"
