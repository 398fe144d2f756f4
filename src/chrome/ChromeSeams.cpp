/*
 * Keeps one seam table in a function-local static, built empty on first use.
 */
#include "chrome/ChromeSeams.h"

ChromeSeams& chromeSeams()
{
    static ChromeSeams seams;
    return seams;
}
