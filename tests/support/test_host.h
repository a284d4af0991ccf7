// test_host.h - the services the test host records for tests to inspect.
#ifndef FACETRIX_TEST_HOST_H
#define FACETRIX_TEST_HOST_H
#include <string>
#include <vector>

namespace testhost {
// Every service name the module registered, in call order.
std::vector<std::string>& registeredServices();
} // namespace testhost
#endif
