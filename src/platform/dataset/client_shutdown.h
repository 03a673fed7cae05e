#pragma once

// The Firebird client library shuts its attachments down by itself when the
// server or the engine stops (or when it catches a signal it was left to
// handle). A program that wants to hear of it registers one notice here.
namespace zuvera::dataset {

// Called on the client library's own thread, once per shutdown, for every
// reason but the program's own exit. It must only do what is safe there
// (write to a pipe, set an atomic flag). Null stops the notices.
using ClientShutdownNotice = void (*)();
void setClientShutdownNotice(ClientShutdownNotice notice);

} // namespace zuvera::dataset
