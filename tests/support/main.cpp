#include <gmock/gmock.h>

void RegisterLinkedTypes();

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  RegisterLinkedTypes();
  return RUN_ALL_TESTS();
}
