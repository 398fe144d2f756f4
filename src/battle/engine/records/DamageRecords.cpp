/*
 * Moves a quantity between its scaled and fixed parts and combines two quantities member by
 * member.
 */
#include "battle/engine/records/DamageRecords.h"

void SDamageWork::fixToBase()
{
    base += fix;
    fix = 0;
}

// The fraction is dropped once, after adding: base 2.7 with fix 3 gives 5.7, stored as 5.
void SDamageWork::baseToFix()
{
    fix = truncateToInt(fix + base);
    base = 0;
}

void SDamageWork::minusToZero()
{
    if (base < 0)
        base = 0;
    if (fix < 0)
        fix = 0;
    if (rate < 0)
        rate = 0;
}

SDamageWork& SDamageWork::operator+=(const SDamageWork& other)
{
    base += other.base;
    fix += other.fix;
    rate += other.rate;
    return *this;
}

SDamageWork& SDamageWork::operator-=(const SDamageWork& other)
{
    base -= other.base;
    fix -= other.fix;
    rate -= other.rate;
    return *this;
}
