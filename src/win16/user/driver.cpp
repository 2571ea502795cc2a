#include "driver.h"

namespace win16 {

namespace {

Driver g_null_driver;
Driver* g_driver = &g_null_driver;

}  // namespace

Driver& driver() { return *g_driver; }

void install_driver(Driver* front_end) { g_driver = front_end ? front_end : &g_null_driver; }

}  // namespace win16
