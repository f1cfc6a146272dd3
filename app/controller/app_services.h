#pragma once

namespace velmora {

class DatabaseService;
class VaultStorageService;

// The process-wide services the controller works with. The application uses
// the singletons; tests hand in services over temporary folders.
struct AppServices {
    DatabaseService* database;
    VaultStorageService* vault;

    static AppServices standard();
};

} // namespace velmora
