// The generated code registers by explicit calls: a linker drops self-registering objects from static libraries.
void RegisterTypes_app();
void RegisterWrappers_client();

void RegisterTypes_client() {
  RegisterTypes_app();
  RegisterWrappers_client();
}
