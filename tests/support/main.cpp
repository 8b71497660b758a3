/*
 * Registers the linked types, then runs the tests through GoogleMock.
 */
#include <gmock/gmock.h>

void RegisterLinkedTypes();

int main(int argc, char** argv) {
  RegisterLinkedTypes();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
