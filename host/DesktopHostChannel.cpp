/*
 * Answers the game's numbered requests with what a desktop has: log lines, SDL message boxes,
 * files under one output folder and facts read from the system. Requests arrive at three entry
 * points that switch on the code: actionVoid, actionVoidCallback, whose results go back through
 * answer(), and actionRetString, which returns a text at once. Several fields may share one text,
 * joined by "|" or ",", and the helpers at the top cut them apart. The yes/no and button dialogs
 * take a scripted answer first, then the user's choice in a window, then a fixed fallback.
 */
#include "host/DesktopHostChannel.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXUtils.h"
#include "host/EmlWriter.h"

namespace host {

namespace {

constexpr size_t kMaxFileNameBytes = 120;
constexpr const char* kMailFrom = "Zarvelle <zarvelle@localhost>";

void log(const char* op, const std::string& message) { eng::engineLog(op, message); }

// An empty text gives one empty part, so parts[0] exists for callers; "a||b" gives "a", "" and
// "b", which keeps later fields at their positions.
std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return text;
}

// JSON string contents: quotes, backslashes and control characters escaped; bytes that are not
// UTF-8 become U+FFFD so the line stays valid JSON.
std::string jsonEscape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            ++i;
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof(buffer), "\\u%04x", c);
            out += buffer;
            ++i;
        } else if (c < 0x80) {
            out += char(c);
            ++i;
        } else {
            // Length from the lead byte: 0xc3 starts 2 bytes, 0xe2 starts 3, 0xf0 starts 4.
            // Continuation bytes and the overlong leads 0xc0 and 0xc1 give 0, which marks the byte
            // invalid.
            const size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
            // The length is checked against the end of the text first, so the loop below never
            // reads past a character cut off there.
            bool valid = length > 0 && c < 0xf5 && i + length <= text.size();
            for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
            if (valid) {
                out.append(text, i, length);
                i += length;
            } else {
                out += "\\ufffd";
                ++i;
            }
        }
    }
    return out;
}

bool makeFolder(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    return eng::FileUtils::getInstance()->createDirectory(path);
}

// An interface other than loopback that is up, running and has an address; with `wireless`,
// one that is also a wireless device.
bool hasLiveInterface(bool wireless) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    // The list has one entry per address, so an interface can appear several times; the loop stops
    // at the first match.
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        if (!entry->ifa_addr || (flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        if (entry->ifa_addr->sa_family != AF_INET && entry->ifa_addr->sa_family != AF_INET6) continue;
        struct stat info {};
        // The test for wireless is whether the device's sysfs folder has a "wireless" entry.
        found = !wireless || ::stat(("/sys/class/net/" + std::string(entry->ifa_name) + "/wireless").c_str(), &info) == 0;
    }
    ::freeifaddrs(list);
    return found;
}

// Takes the first number of /proc/uptime and drops the fraction: "350.72 1200.10" gives "350". An
// unreadable file gives an empty string.
std::string uptimeSeconds() {
    std::ifstream in("/proc/uptime");
    double seconds = 0.0;
    return in >> seconds ? std::to_string(static_cast<long long>(seconds)) : std::string();
}

// The button pressed in an SDL message box, or -1 when it could not be shown.
int showButtons(const std::string& title, const std::string& message, const std::vector<std::string>& labels) {
    // Each entry points into labels, so labels must outlive the box, and it must not be empty
    // because front() and back() are used. The button id is the index in labels.
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < labels.size(); ++i) buttons.push_back({0, int(i), labels[i].c_str()});
    // Return presses the first button and Escape the last; a single button gets both flags.
    buttons.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    buttons.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), message.c_str(),
                                  int(buttons.size()), buttons.data(), nullptr};
    // Closing the box without pressing a button also gives -1, so callers treat both cases alike.
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return -1;
    return pressed;
}

// "[title|]message" split for display.
void titleAndMessage(const std::string& text, std::string& title, std::string& message) {
    const size_t bar = text.find('|');
    title = bar == std::string::npos ? std::string("Zarvelle") : text.substr(0, bar);
    message = bar == std::string::npos ? text : text.substr(bar + 1);
}

}  // namespace

// Makes m_outDir end in "/" so paths can be built by appending: "out" becomes "out/", and an empty
// text, left alone by the initialiser, becomes "./".
DesktopHostChannel::DesktopHostChannel(const std::string& outDir, bool windowed)
    : m_outDir(outDir.empty() || outDir.back() == '/' ? outDir : outDir + "/"), m_windowed(windowed) {
    if (m_outDir.empty()) m_outDir = "./";
}

DesktopHostChannel::~DesktopHostChannel() {
    // Another channel may have been installed since; it must stay current when this one is
    // destroyed.
    if (HostChannel::current() == this) HostChannel::setCurrent(nullptr);
}

// The caller owns the channel and must keep the result: dropping it destroys the channel and
// leaves no current one.
std::unique_ptr<DesktopHostChannel> installDesktopHostChannel(const std::string& outDir, bool windowed) {
    auto channel = std::make_unique<DesktopHostChannel>(outDir, windowed);
    HostChannel::setCurrent(channel.get());
    return channel;
}

// Replaces, strips, then shortens. With "/" turned into "_" the result is one path component, and
// stripping leading dots rules out "." and "..": "../a b" becomes ".._a_b", then "_a_b".
std::string DesktopHostChannel::safeFileName(const std::string& text) {
    std::string name;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || u >= 0x80;
        name += plain ? c : '_';
    }
    while (!name.empty() && name.front() == '.') name.erase(0, 1);
    if (name.size() > kMaxFileNameBytes) {
        // A cut inside a UTF-8 character moves back to its lead byte: a 3-byte character starting
        // at byte 119 is dropped whole, leaving 119 bytes.
        size_t cut = kMaxFileNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80) --cut;  // not inside a character
        name.resize(cut);
    }
    return name.empty() ? "unnamed" : name;
}

// ---- the three calls ----

void DesktopHostChannel::actionVoid(int code, const std::string& text) {
    using namespace GXActionCode;
    switch (code) {
        case kOpenURL:
            log("openURL", text);
            showInfo("Open link", text);
            return;
        case kRatingOnStartup:
        case kPromptForRating:
            log("rating", text);
            if (code == kPromptForRating) showInfo("Rate Zarvelle", text);
            return;
        case kParentDialog:
            log("forParents", text);
            showInfo("For parents", text);
            return;
        case kSendEMail: {
            std::vector<std::string> parts = splitKeepingEmpty(text, '|');
            parts.resize(4);
            writeMail("mail", parts[0], parts[1], parts[2], parts[3], "");
            return;
        }
        case kSharePhoto: {
            std::vector<std::string> parts = splitKeepingEmpty(text, '|');
            // The fields are app id, picture path and body text, so the path goes in as the
            // attachment and the id as an extra header.
            parts.resize(3);
            writeMail("share", "", "A picture from Zarvelle", parts[2], parts[1], "X-Zarvelle-App-Id: " + parts[0]);
            return;
        }
        case kUsageEvent:
            writeUsageEvent(text);
            return;
        case kQuit:
            // Returns without an answer, so the game does not get the kQuit callback that would
            // end it.
            if (m_ignoresQuit) {
                log("quit", "ignored: the game asked to end");
                return;
            }
            log("quit", "the game asked to end");
            answer(0, "", kQuit);
            return;
        case kClearNotifications:
        case kAddNotification:
            log("notification", "local notifications are unavailable on the desktop: " + text);
            return;
        case kStopRecord:
        case kStopPlaying:
            log("recording", "sound recording is unavailable on the desktop");
            return;
        case kHomeShown:
            log("host", "action " + std::to_string(code) + ": the home scene is shown");
            if (m_onHomeShown) m_onHomeShown();
            return;
        case kSavedToAlbum:
        case kAlbumSaveDone:
        case kAwardDialog:
        case kRateClickCallback:
        case kVerificationDialog:
            log("host", "action " + std::to_string(code) + ": " + text);
            return;
        default:
            log("host", "unknown action " + std::to_string(code) + ": " + text);
    }
}

void DesktopHostChannel::actionVoidCallback(int code, int value, const std::string& text) {
    using namespace GXActionCode;
    switch (code) {
        case kMessageYesNo:
            yesNoDialog(text);
            return;
        case kMessage3Button:
            threeButtonDialog(text);
            return;
        case kMessage: {
            std::string title, message;
            titleAndMessage(text, title, message);
            log("message", text);
            showInfo(title, message);
            return;
        }
        case kCamera:
        case kStartRecord:
        case kPlayLastRecord:
        case kPlayVideo:
            log("host", "action " + std::to_string(code) + " is unavailable on the desktop: " + text);
            answer(kResultUnavailable, "", code);
            return;
        default:
            log("host", "unknown action " + std::to_string(code) + " (value " + std::to_string(value) + "): " + text);
            // Even an unknown request is answered, with its own code, so a caller waiting for that
            // code hears back.
            answer(kResultUnavailable, "", code);
    }
}

std::string DesktopHostChannel::actionRetString(int code, const std::string& text) {
    using namespace GXActionCode;
    switch (code) {
        case kAlbumFolder: return folderUnderOut("album/" + safeFileName(text));
        case kTemporaryFolder: return folderUnderOut("tmp");
        case kAppVersion: return kDesktopVersion;
        case kFolderFiles: return listAssetFolder(text);
        case kBackPressed: return "0";
        case kDeviceType: return kDesktopDeviceType;
        case kNetworkAvailable: return hasLiveInterface(false) ? "Y" : "N";
        case kWifiAvailable: return hasLiveInterface(true) ? "Y" : "N";
        case kStoreName: return kDesktopStoreName;
        case kSystemUptime: return uptimeSeconds();
        default:
            log("host", "unknown query " + std::to_string(code) + ": " + text);
            return std::string();
    }
}

void DesktopHostChannel::pushScriptedAnswer(const std::string& answer) { m_scriptedAnswers.push_back(answer); }

// ---- answers and dialogs ----

void DesktopHostChannel::answer(int result, const std::string& text, int code) {
    GXUtils::cppcallback(result, text.c_str(), code);
}

// Without a window the caller's log line is all that remains of the message. The box is modal, so
// the call blocks until it is closed.
void DesktopHostChannel::showInfo(const std::string& title, const std::string& message) {
    if (m_windowed) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr);
}

// First in, first out, and one queue serves both kinds of dialog. An answer is removed even when
// it later matches no button, so a script needs one per dialog, in order.
bool DesktopHostChannel::takeScriptedAnswer(std::string& answer) {
    if (m_scriptedAnswers.empty()) return false;
    answer = m_scriptedAnswers.front();
    m_scriptedAnswers.pop_front();
    return true;
}

void DesktopHostChannel::yesNoDialog(const std::string& text) {
    std::string scripted;
    if (takeScriptedAnswer(scripted)) {
        const std::string lower = lowerAscii(scripted);
        if (lower == "yes") return answer(kResultYes, "YES", GXActionCode::kMessageYesNo);
        if (lower == "no") return answer(kResultNo, "NO", GXActionCode::kMessageYesNo);
        // Other texts are passed on as given, and a capital Y at the start decides: "Yep" answers
        // 1 with "Yep", while "Maybe" answers 0 with "Maybe".
        return answer(scripted.rfind('Y', 0) == 0 ? kResultYes : kResultNo, scripted, GXActionCode::kMessageYesNo);
    }
    if (m_windowed) {
        std::string title, message;
        titleAndMessage(text, title, message);
        const int pressed = showButtons(title, message, {"Yes", "No"});
        if (pressed >= 0) {
            return pressed == 0 ? answer(kResultYes, "YES", GXActionCode::kMessageYesNo)
                                : answer(kResultNo, "NO", GXActionCode::kMessageYesNo);
        }
    }
    log("messageYesNo", "no answer for \"" + text + "\"; answering no");
    answer(kResultNo, "NO", GXActionCode::kMessageYesNo);
}

// Answers the number of the pressed button (1 to 3) and its label; 0 and "" for cancel.
void DesktopHostChannel::threeButtonDialog(const std::string& text) {
    std::vector<std::string> parts = splitKeepingEmpty(text, '|');
    // The fields are title, message and up to three labels. A third field is guaranteed, so there
    // is at least one label, as showButtons() needs: "Hi" alone becomes "Hi", "" and "", one
    // button without text.
    parts.resize(std::max<size_t>(parts.size(), 3));
    const std::vector<std::string> labels(parts.begin() + 2, parts.begin() + std::min<size_t>(parts.size(), 5));
    // Buttons are counted from 0 here and from 1 in the answer, which keeps 0 free for cancel.
    const auto pressButton = [&](size_t index) { answer(int(index) + 1, labels[index], GXActionCode::kMessage3Button); };
    std::string scripted;
    if (takeScriptedAnswer(scripted)) {
        const std::string lower = lowerAscii(scripted);
        for (size_t i = 0; i < labels.size(); ++i) {
            // For labels Red, Green and Blue, "green" and "2" both press index 1, which answers 2
            // and "Green". The first match wins.
            if (lower == lowerAscii(labels[i]) || scripted == std::to_string(i + 1)) return pressButton(i);
        }
        if (lower == "yes") return pressButton(0);
        log("message3Button", "scripted answer \"" + scripted + "\" names no button; cancelling");
        return answer(0, "", GXActionCode::kMessage3Button);
    }
    if (m_windowed) {
        const int pressed = showButtons(parts[0].empty() ? "Zarvelle" : parts[0], parts[1], labels);
        if (pressed >= 0) return pressButton(size_t(pressed));
    }
    log("message3Button", "no answer for \"" + text + "\"; cancelling");
    answer(0, "", GXActionCode::kMessage3Button);
}

// ---- files under OUT ----

std::string DesktopHostChannel::folderUnderOut(const std::string& relative) {
    const std::string path = m_outDir + relative + "/";
    if (!makeFolder(path)) log("host", "cannot create " + path);
    return path;
}

// Builds the message, then picks a free file name and writes it. Nothing is sent: the .eml file is
// the result, and failures are only logged.
void DesktopHostChannel::writeMail(const std::string& kind, const std::string& to, const std::string& subject,
                                   const std::string& body, const std::string& attachment,
                                   const std::string& extraHeader) {
    EmlMessage message;
    message.from = kMailFrom;
    message.to = to;
    message.subject = subject;
    message.body = body;
    message.date = time_t(GXUtils::millisecond() / 1000);
    if (!extraHeader.empty()) message.extraHeaders.push_back(extraHeader);
    if (!attachment.empty()) {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        if (files->isFileExist(attachment)) {
            // compose() puts this name between quotes unchanged, so quotes and line breaks must be
            // gone by now. It stays empty when the file is missing, which makes compose() leave
            // out the attachment part.
            message.attachmentName = safeFileName(GXUtils::getFileName(attachment));
            message.attachmentType = EmlWriter::mimeTypeFor(message.attachmentName);
            message.attachment = files->getDataFromFile(attachment);
        } else {
            log(kind.c_str(), "attachment not found, sent without it: " + attachment);
        }
    }
    const std::string folder = folderUnderOut("outbox");
    std::string file;
    // The counter starts at 0 in each object, so files from earlier runs may hold the next names;
    // the loop counts on until one is free. Mail and share use the same counter, so "mail-001.eml"
    // can be followed by "share-002.eml".
    do {
        char name[64];
        std::snprintf(name, sizeof(name), "%s-%03d.eml", kind.c_str(), ++m_mailCounter);
        file = folder + name;
    } while (eng::FileUtils::getInstance()->isFileExist(file));
    if (eng::FileUtils::getInstance()->writeStringToFile(EmlWriter::compose(message), file)) {
        log(kind.c_str(), "written to " + file);
    } else {
        log(kind.c_str(), "cannot write " + file);
    }
}

void DesktopHostChannel::writeUsageEvent(const std::string& text) {
    const std::vector<std::string> parts = splitKeepingEmpty(text, ',');
    // The first field is the event's name and the rest become string arguments: "open,3,red" gives
    // "event":"open","args":["3","red"].
    std::string line = "{\"time\":" + std::to_string(GXUtils::millisecond()) + ",\"event\":\"" + jsonEscape(parts[0]) +
                       "\",\"args\":[";
    for (size_t i = 1; i < parts.size(); ++i) line += (i > 1 ? ",\"" : "\"") + jsonEscape(parts[i]) + "\"";
    line += "]}\n";
    // Opening the file for appending creates the file but not its folder.
    makeFolder(m_outDir);
    std::ofstream out(m_outDir + "usage.jsonl", std::ios::app | std::ios::binary);
    if (!(out << line)) log("usage", "cannot write " + m_outDir + "usage.jsonl");
}

// "folder|extension" -> the names of the asset folder's files with the extension, each + "|".
std::string DesktopHostChannel::listAssetFolder(const std::string& text) {
    const size_t bar = text.find('|');
    // Without a bar, substr(0, npos) takes the whole text as the folder.
    const std::string folder = text.substr(0, bar);
    const std::string extension = bar == std::string::npos ? std::string() : text.substr(bar + 1);
    std::string names;
    for (const std::string& path : eng::FileUtils::getInstance()->listFiles(folder)) {
        const std::string name = GXUtils::getFileName(path);
        if (!name.empty() && name[0] != '.' && GXUtils::endWith(name, extension)) names += name + "|";
    }
    return names;
}

}  // namespace host
