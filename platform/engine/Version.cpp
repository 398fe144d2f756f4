/*
 * Returns the version as a string literal, valid for the whole run.
 */
#include "engine/Version.h"

const char* engine::version()
{
    return "1.0";
}
