#pragma once

#include "telemetry/ga_interfaces.h"
#include "telemetry/telemetry_config.h"

#include <chrono>
#include <memory>

// The process's telemetry: what the program configures at start-up, what the
// forms call when they are shown, and its end when the program quits.
namespace zuvera::telemetry {

// Before the first ObtemGoogleAnalytics; a later call is not seen by the
// client that already lives. Unconfigured, telemetry sends nothing.
void ConfiguraGoogleAnalytics(const TelemetryConfig& config);

// The login telemetry reports. Nothing in this module sets it, so it stays
// empty and no event leaves the machine.
void DefineUsuarioTelemetria(const QString& login);
QString UsuarioTelemetria();

// The shared client, created on first use with the configured property
// identifier; every call sets the application name, its version and the
// login on it again. Raises nothing.
std::shared_ptr<IGoogleAnalytics> ObtemGoogleAnalytics();

// What a form reports when it is shown: a page view with its class name as
// page and title, unless the class is in the exclusion list (exact
// comparison). Never raises.
void RegistraExibicaoForm(const QString& formClassName);

// Lets requests in flight finish within the bound, stops the telemetry thread
// and releases the client. Runs by itself when the application object goes.
void EncerraGoogleAnalytics(std::chrono::milliseconds bound = std::chrono::milliseconds(500));

} // namespace zuvera::telemetry
