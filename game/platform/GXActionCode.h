#pragma once

// The action codes of the host bridge. The text of each request joins its parts with "|"
// (or "," where noted in GXUtils.h); booleans are "1" and "0"; yes answers begin with "Y".
namespace GXActionCode {

constexpr int kOpenURL = 1;                 // void: url
constexpr int kSendEMail = 2;               // void: to|subject|body|attachment
constexpr int kMessageYesNo = 3;            // callback: [title|]message
constexpr int kAlbumFolder = 5;             // query: album name -> folder path
constexpr int kMessage = 7;                 // callback, sent without one: [title|]message
constexpr int kSharePhoto = 8;              // void: appId|file|text
constexpr int kHomeShown = 14;              // void: the splash showed the home scene
constexpr int kQuit = 16;                   // void; the host answers with code 16 to end the game
constexpr int kSavedToAlbum = 17;           // void: file path
constexpr int kAppVersion = 18;             // query -> version text
constexpr int kRatingOnStartup = 22;        // void: a,b,url,flag
constexpr int kPromptForRating = 23;        // void: a,b,url,flag
constexpr int kMessage3Button = 27;         // callback: title|message|button1[|button2][|button3]
constexpr int kFolderFiles = 28;            // query: folder|extension -> name|name|...
constexpr int kAwardDialog = 29;            // void: a|b
constexpr int kCamera = 30;                 // callback: file|b1|b2|b3|b4|b5|extra
constexpr int kBackPressed = 32;            // query -> "1" when the host handled it
constexpr int kDeviceType = 33;             // query -> device type name
constexpr int kAlbumSaveDone = 34;          // void
constexpr int kTemporaryFolder = 40;        // query -> writable temporary folder
constexpr int kUsageEvent = 43;             // void: event,arg,...
constexpr int kStartRecord = 45;            // callback: "%f,%f,%f,%c,%f"
constexpr int kStopRecord = 46;             // void
constexpr int kPlayLastRecord = 47;         // callback: "%f"
constexpr int kStopPlaying = 48;            // void: 1/0
constexpr int kClearNotifications = 49;     // void
constexpr int kAddNotification = 50;        // void: message|seconds|flag|extra
constexpr int kNamedEvent = 56;             // answer only: name,value dispatched as a custom event
constexpr int kParentDialog = 63;           // void: appId|page
constexpr int kNetworkAvailable = 64;       // query -> "Y" or other
constexpr int kStoreName = 78;              // query -> store name
constexpr int kSystemUptime = 80;           // query -> seconds
constexpr int kRateClickCallback = 86;      // void: 1/0
constexpr int kPlayVideo = 90;              // callback: file|extra|x,y,w,h|x,y,w,h
constexpr int kWifiAvailable = 104;         // query -> "Y" or other
constexpr int kVerificationDialog = 108;    // void: n

// Result of an answer that reports low memory: unused textures are purged, nothing else.
constexpr int kResultLowMemory = 15;

}  // namespace GXActionCode
