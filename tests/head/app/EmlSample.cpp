// Writes one unsent message file to standard output, for ReadEml.py, which
// reads it back with a real MIME parser.
#include "head/app/MailDraft.h"

#include <chrono>
#include <iostream>
#include <string>

int main() {
    kelo::head::MailDraft draft;
    draft.To = {"fuel@example.org", "b@example.org"};
    draft.Cc = {"copy@example.org"};
    draft.Subject = "Quittung für den Ölwechsel im März, mit allen Belegen und Fotos aus der Werkstatt";
    draft.Body = "Hallo,\nanbei die Belege. Grüße\n";
    std::string picture(3000, '\0');
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7 % 256);
    draft.Attachments = {{"Ölwechsel März.jpg", "image/jpeg", picture},
                         {"receipt.pdf", "application/pdf", "%PDF-1.4 receipt"}};
    // A name too long for one header line goes in RFC 2231 continuations.
    std::string longName;
    for (int i = 0; i < 12; ++i) longName += "Ölwechsel ";
    draft.Attachments.push_back({longName + "März.jpg", "image/jpeg", "photo"});
    std::cout << kelo::head::WriteEml(draft, "=_kelo_sample", std::chrono::system_clock::now());
    return 0;
}
