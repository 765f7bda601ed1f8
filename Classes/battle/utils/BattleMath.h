#pragma once

// The transcendental functions battle logic may use. They are out of line
// in one unit built without contraction, so the compiler cannot fold or
// inline them differently at different optimisation levels or call sites;
// golden-value tests pin what the C library returns on this platform.
namespace battle::math {

double pow(double base, double exponent);
double atan2(double y, double x);
double sin(double radians);
double cos(double radians);
double log(double value);
double sqrt(double value);

float powf(float base, float exponent);
float atan2f(float y, float x);
float sinf(float radians);
float cosf(float radians);
float logf(float value);
float sqrtf(float value);

}  // namespace battle::math
