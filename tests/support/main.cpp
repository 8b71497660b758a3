#include <gmock/gmock.h>

void RegisterLinkedTypes();

#ifdef __SANITIZE_ADDRESS__
// Keeps the GL driver loaded. Once it is unloaded, all that its globals held would be reported as leaked.
extern "C" int dlclose(void*) { return 0; }
#endif

int main(int argc, char** argv) {
  RegisterLinkedTypes();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
