#pragma once

#include <string>
#include <utility>

namespace services::testing {

// Stands in for the player's browser on the social stand-in's consent page: opens the address
// the game handed to the system opener, fills in the user and password, presses Allow or Cancel
// and follows the page's redirect to the game's loopback port, as a browser would.
struct ConsentBrowser {
    ConsentBrowser() = default;
    ConsentBrowser(std::string user, std::string pass, std::string answer = "allow")
        : userId(std::move(user)), password(std::move(pass)), decision(std::move(answer)) {}

    std::string userId;
    std::string password;
    std::string decision = "allow";  // or "deny"

    // What happened on the last visit.
    int pageStatus = 0;      // the GET of the consent page
    int formStatus = 0;      // the POST of the form (302 when it redirected)
    std::string location;    // the redirect's address
    int redirectStatus = 0;  // the game's loopback answer
    std::string pageBody;    // the last page shown (the form again on a wrong password)

    // Runs the whole visit; false when a step could not be made (no server, bad address).
    bool visit(const std::string& address);
};

}  // namespace services::testing
