#pragma once

#include <string>

#include "engine/core/component.h"

namespace zoomaloo {

// The rating request: a popup whose rate button opens the app's store page through the system
// opener. When it shows is the main menu's decision.
class RateUs : public engine::Behaviour<RateUs> {
  public:
    // The store's public app page, with "{id}" standing for the package identifier; both are
    // configuration values of the build.
    static constexpr const char* kStorePageTemplate = "https://store.zoomaloo.example/app/{id}";
    static constexpr const char* kPackageId = "com.zoomaloo.hoofling";

    std::string StoreRatingURI;
    std::string AltStoreRatingURI;
    std::string AltStoreAppID = "1498765432";
    std::string url;
    // The program that opens addresses (the desktop's opener).
    std::string opener = "xdg-open";
    std::string lastOpened;               // the address handed to the opener last
    engine::GameObject* panel = nullptr;  // the popup shown and hidden

    void start() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    void Popup(bool shouldOpen);
    void OpenStorePage();
    [[nodiscard]] bool shown() const;
};

}  // namespace zoomaloo
