pragma Singleton
import QtQuick

// The one theme of the client: every colour, size, spacing, radius, font size and duration the
// views use. QML outside this file spells none of them as a number or a colour: a view that
// needs a new one adds it here, to its group, saying what it is for. Derived values (twice a
// spacing, half a size for a round corner) are written where they are used.
//
// The build turns this file into the C++ singleton that QML reads as Theme (ThemeTokens,
// cmake/ThemeTokens.cmake): its meta-object then comes from moc instead of being built at every
// start for 320 properties. So every token is one line, `readonly property <type> <name>:
// <value>`, its value a literal, an arithmetic of numbers and tokens, another colour, Qt.rgba
// (whose parts may read a colour's .r, .g, .b or .a) or Qt.font({ pixelSize[, bold: true] });
// the build stops on any other form.
QtObject {
    // ---- Colours: the brand and the page. The same values as ChoralinkThemeColors
    // (choralinkapptheme.h), which the controls' palette takes; tst_theme compares them.
    readonly property color primary: "#1B6C90"
    readonly property color primaryDark: "#155570"
    readonly property color primaryLight: "#228BB7"
    readonly property color background: "#000000"

    // ---- Colours: texts and what is drawn in white.
    readonly property color text: "#FFFFFF"
    // Glyphs, drawn symbols, lines and the outlines of rows and buttons.
    readonly property color foreground: "#FFFFFF"
    // Texts on the white playlist cards.
    readonly property color textOnLight: "#000000"
    readonly property color dimText: Qt.rgba(1, 1, 1, 0.54)
    // Secondary lines on a panel that is itself drawn translucent (the start screen's reasons):
    // brighter than dimText so that they still read at 4.5:1 through the panel.
    readonly property color secondaryText: Qt.rgba(1, 1, 1, 0.75)
    // Blue texts on dark grounds (a drop-down's choice, a value that just changed): the brand
    // blues are too dark to read there.
    readonly property color accentText: "#81D4FA"
    // Entries and tabs that are not the active one: set apart, still readable on the brand blue.
    readonly property real inactiveOpacity: 0.85
    readonly property color faintText: Qt.rgba(1, 1, 1, 0.10)
    // The label of a disabled row on the settings screen.
    readonly property color disabledText: Qt.rgba(0, 0, 0, 0.26)
    // The keyboard's focus ring: bright on the dark and on the blue surfaces.
    readonly property color focusRing: "#FFC400"
    // The scroll bars' handle, grey on the black and grey grounds, lighter under the pointer.
    readonly property color scrollHandle: "#8A8A8A"
    readonly property color scrollHandleActive: "#C8C8C8"

    // ---- Colours: surfaces.
    // Panels and cards: the drawer, the bottom panel, the browser's cards, the room cards.
    readonly property color surface: "#000000"
    // A black surface pressed, or marked as the place of a drop.
    readonly property color surfaceActive: "#303030"
    // The playlist cards and the unchecked box of a check box.
    readonly property color lightSurface: "#FFFFFF"
    // What opens over a dialog: a choice's options, the time picker.
    readonly property color popupSurface: "#303030"
    // The open list of a settings drop-down, and its option under the keyboard or the pointer:
    // both dark enough for white text to read (contrast above 4.5).
    readonly property color optionSurface: primaryDark
    readonly property color optionHighlight: primary
    // The player's strip; the grey of the system navigation bar too.
    readonly property color playerStrip: "#212121"
    readonly property color dialogHeader: "#424242"
    readonly property color dialogBackground: Qt.rgba(0x3A / 255, 0x3A / 255, 0x3A / 255, 0.95)
    // The dividing line between dialog entries.
    readonly property color divider: "#424242"
    // The drawer's blocks; the devices block one shade lighter.
    readonly property color drawerBlock: "#232323"
    readonly property color drawerBlockLight: "#333333"
    // What the finger carries while a drawer entry is dragged.
    readonly property color dragCopy: "#3A3A3A"
    // The "Apply now" notice along the bottom of the settings screen.
    readonly property color noticeSurface: "#323232"
    // The settings panels: black at 65 %, over a shadow of the strip's grey.
    readonly property color panelSurface: Qt.rgba(0, 0, 0, 0.65)
    readonly property color panelShadow: Qt.rgba(playerStrip.r, playerStrip.g, playerStrip.b, 0.5)
    // Where a picture is still loading.
    readonly property color placeholder: Qt.rgba(1, 1, 1, 0.08)

    // ---- Colours: gradients and the logo.
    // The side screens' diagonal background.
    readonly property color screenGradientEdge: "#222222"
    readonly property color screenGradientMiddle: "#444444"
    // The main screen's background, top to bottom.
    readonly property color mainGradientTop: "#10181C"
    readonly property color mainGradientBottom: "#000000"
    readonly property color logoGrey: "#838E93"
    readonly property color logoBlue: "#29AAE3"

    // ---- Colours: warnings and faults.
    // All users offline; a room's losses in its chart; a latency off its band.
    readonly property color alert: "#FF5252"
    // A room's fault mark and the gauge's knob off its band.
    readonly property color fault: "#F44336"
    // The delete target with an entry over it.
    readonly property color danger: "#C62828"
    // An address field that holds no valid address, and the reason beside it.
    readonly property color fieldError: "#E53935"
    readonly property color errorText: "#FF8A80"

    // ---- Colours: veils and shadows over what lies below.
    // A layer's dimmed screen, the speaker setup's popup.
    readonly property color scrim: Qt.rgba(0, 0, 0, 0.6)
    readonly property color overlayScrim: Qt.rgba(0, 0, 0, 0.7)
    // Server dialogs dim the screen in the primary colour, the user, room and zone menu less.
    readonly property color dialogScrim: Qt.rgba(primary.r, primary.g, primary.b, 0.5)
    readonly property color menuScrim: Qt.rgba(primary.r, primary.g, primary.b, 0.4)
    readonly property color dialogShadow: Qt.rgba(0, 0, 0, 0.25)
    // The menu panel's shadow in two rings, and the shadow of a dragged menu entry.
    readonly property color menuShadowOuter: Qt.rgba(0, 0, 0, 0.2)
    readonly property color menuShadowInner: Qt.rgba(0, 0, 0, 0.3)
    readonly property color dragShadow: Qt.rgba(0, 0, 0, 0.35)

    // ---- Colours: controls.
    // A light veil over a pressed or chosen thing (an option, a step of the time picker), and
    // the slider's halo.
    readonly property color highlight: Qt.rgba(1, 1, 1, 0.25)
    // Pressed: a drawer row, a menu entry or tab, a round row button, the volume row's buttons
    // (and the transport control the server highlights), the now-playing area.
    readonly property color rowPressed: Qt.rgba(1, 1, 1, 0.12)
    readonly property color entryPressed: Qt.rgba(1, 1, 1, 0.15)
    readonly property color roundButtonPressed: Qt.rgba(1, 1, 1, 0.18)
    readonly property color buttonPressed: Qt.rgba(1, 1, 1, 0.2)
    readonly property color barPressed: Qt.rgba(1, 1, 1, 0.1)
    // The touch ripple of the dialog's close button, and its glyph.
    readonly property color ripple: Qt.rgba(1, 1, 1, 0.3)
    readonly property color closeGlyph: Qt.rgba(1, 1, 1, 0.9)
    // Faint white outlines: popups over a dialog, switches, an unfocused field, a picture.
    readonly property color outlineFaint: Qt.rgba(1, 1, 1, 0.25)
    // The frame of a dialog's button entry.
    readonly property color buttonOutline: Qt.rgba(1, 1, 1, 0.65)
    // Selection, focused underlines, drop-down arrows, the frame of a set day: the primary
    // colour at 75 %.
    readonly property color accent: Qt.rgba(primary.r, primary.g, primary.b, 0.75)
    readonly property color unselected: Qt.rgba(primary.r, primary.g, primary.b, 0.7)
    // A dialog's action box: filled, pressed and framed in the primary colour.
    readonly property color actionFill: Qt.rgba(primary.r, primary.g, primary.b, 0.5)
    readonly property color actionPressed: Qt.rgba(primary.r, primary.g, primary.b, 0.8)
    readonly property color actionBorder: Qt.rgba(primary.r, primary.g, primary.b, 0.15)
    // A dialog's buttons: the default fill, and the sign-in link's.
    readonly property color buttonFill: Qt.rgba(playerStrip.r, playerStrip.g, playerStrip.b, 0.6)
    readonly property color linkButtonFill: Qt.rgba(0, 0, 0, 0.26)
    // The address hint on the settings screen.
    readonly property color addressPlaceholder: Qt.rgba(primary.r, primary.g, primary.b, 0.5)
    // The dialogs' switch while off: its track and thumb.
    readonly property color switchTrackOff: Qt.rgba(primary.r, primary.g, primary.b, 0.35)
    readonly property color switchThumbOff: Qt.rgba(1, 1, 1, 0.7)
    // The theme's slider: the track after the thumb, and the thumb while disabled.
    readonly property color sliderTrackInactive: Qt.rgba(1, 1, 1, 0.5)
    readonly property color sliderThumbDisabled: Qt.rgba(1, 1, 1, 0.1)
    // The dialogs' slider: the track after the thumb, and the thumb's halo.
    readonly property color dialogSliderTrack: Qt.rgba(1, 1, 1, 0.38)
    readonly property color dialogSliderHalo: Qt.rgba(1, 1, 1, 0.2)
    // Power symbols: a room that is off in the menu, an unlit one in the player, and the glow
    // around the player's button while the room plays.
    readonly property color powerDim: Qt.rgba(1, 1, 1, 0.4)
    readonly property color powerUnlit: Qt.rgba(1, 1, 1, 0.45)
    readonly property color powerGlow: Qt.rgba(primaryLight.r, primaryLight.g, primaryLight.b, 0.45)
    // The faint middle line of a room's chart.
    readonly property color chartGuide: Qt.rgba(1, 1, 1, 0.2)

    // ---- Font sizes (pixels). The text styles below use the first six.
    readonly property int fontTiny: 8       // the drawer's name and version line
    readonly property int fontCaption: 10   // subtitles, the card's type label
    readonly property int fontSmall: 12
    readonly property int fontEntry: 14
    readonly property int fontDim: 15
    readonly property int fontLarge: 16
    readonly property int fontTimeDigits: 32 // the time picker's hours and minutes

    // Text styles: large bold, dim, bold, entry, small, faint small.
    readonly property font largeBold: Qt.font({ pixelSize: fontLarge, bold: true })
    readonly property font dim: Qt.font({ pixelSize: fontDim })
    readonly property font bold: Qt.font({ pixelSize: fontEntry, bold: true })
    readonly property font entry: Qt.font({ pixelSize: fontEntry })
    readonly property font small: Qt.font({ pixelSize: fontSmall })
    readonly property font faintSmall: Qt.font({ pixelSize: fontSmall })

    // ---- Glyph sizes (pixels) of the icon font and of drawn symbols.
    readonly property string iconFont: "ChoralinkIcons"
    readonly property int glyphAlarm: 16       // the alarm mark of a drawer row
    readonly property int glyphTitleAlarm: 18  // the alarm mark in the title bar
    readonly property int iconSize: 20         // icons: the title bar's user and room, a row button
    readonly property int glyphBar: 22         // title bar and volume buttons, transport symbols
    readonly property int glyphHeader: 24      // a screen's glyph, transport glyphs, menu symbols
    readonly property int glyphDirectRoom: 24  // the direct-room button
    readonly property int glyphUsersMenu: 25   // the users menu's header
    readonly property int glyphBack: 26        // the side screens' back arrow
    readonly property int glyphLarge: 28       // the menu's tabs, the player's power and favourites
    readonly property int glyphMore: 30        // a card's "more" button
    readonly property int glyphPlaylist: 32    // the playlist header's glyph, before its scale
    readonly property int glyphFavorite: 38    // the star behind a favourite's number

    // ---- Lines.
    readonly property int hairline: 1
    readonly property int lineWidth: 2
    readonly property int thickLine: 3
    readonly property real chartLineWidth: 1.5
    // The thinnest stroke of a drawn symbol (a small one is drawn no thinner).
    readonly property real symbolMinLineWidth: 1.5
    readonly property int scrollBarWidth: 2
    // With a pointer the bar is wide enough to grab.
    readonly property int scrollBarWidthPointer: 10
    // The shortest handle, as a share of the bar: a list of thousands still has one to grab.
    readonly property real scrollBarMinimumShare: 0.05

    // ---- Spacings: margins, paddings and gaps.
    readonly property int spacingXxs: 2
    readonly property int spacingXs: 4
    readonly property int spacingS: 8
    readonly property int spacingM: 12
    readonly property int spacingL: 16
    readonly property int spacingXl: 24
    readonly property int spacingXxl: 32
    // How far beyond a small control its tap area reaches.
    readonly property int touchExtra: 6

    // ---- Corner radii. Round things take half their size where they are drawn.
    readonly property int radiusXs: 2
    readonly property int radiusS: 4
    readonly property int radiusM: 8
    readonly property int radiusL: 10
    readonly property int radiusXl: 12

    // ---- Sizes: the window.
    readonly property int windowWidth: 400
    readonly property int windowHeight: 820
    readonly property int windowMinimumWidth: 320
    readonly property int windowMinimumHeight: 480
    // In a wide window the player bar, the mixer, the playlist, the settings and the room cards
    // stay this wide, centred, so that the eye and the pointer need not cross the whole screen.
    readonly property int contentMaxWidth: 720

    // ---- Sizes: title bars and the side screens' frame.
    readonly property int titleBarHeight: 50
    readonly property int titleBarSpacing: 6       // between the title bar's user and room
    readonly property int screenHeaderEndMargin: 10 // after a side screen's own buttons

    // ---- Sizes: the theme's controls.
    readonly property int sliderInset: 12      // the track's inset at both ends
    readonly property int sliderTrackHeight: 1 // 0.75 in the design, drawn as one pixel
    readonly property int sliderThumbSize: 12
    readonly property int sliderHaloSize: 32
    readonly property int switchWidth: 44
    readonly property int switchHeight: 24
    readonly property int switchThumbSize: 20
    readonly property int switchThumbInset: 2  // also the dialogs' switch
    // The round buttons of a drawer row or menu entry.
    readonly property int rowButtonWidth: 34
    readonly property int directRoomButtonWidth: 35
    readonly property int spinnerSize: 16
    // A menu's entries (the power-off menu, the room debug menu).
    readonly property int menuItemHeight: 48

    // ---- Sizes: the start screen and the logos.
    readonly property int logoSize: 78         // on the start screen and over the list
    readonly property int splashBrandLift: 60  // the logo and name above the middle
    readonly property int splashBrandHeight: 30
    readonly property int splashPanelGap: 40
    readonly property int splashPanelHeight: 140
    readonly property int splashAddressWidth: 160
    readonly property int splashRetryHeight: 40 // the "Try again" row under the address field

    // ---- Sizes: the main frame, the browser and its cards.
    readonly property int deleteTargetSize: 56
    readonly property int trashWidth: 22
    readonly property int trashHeight: 26
    readonly property int toastPaddingY: 10
    readonly property int toastRadius: 6
    readonly property int edgeScrollStrip: 32  // where a dragged entry scrolls the list
    readonly property int browserCacheBuffer: 320
    readonly property int cardMargin: 8        // around a card or tile in its cell
    readonly property int cardTopRowHeight: 60 // number, type, "more" and picture
    readonly property int cardTextRowHeight: 32
    readonly property int cardHeight: cardTopRowHeight + cardTextRowHeight
    readonly property int cardTrailingWidth: 180
    readonly property int cardMoreSize: 40
    readonly property int cardCoverWidth: 78
    readonly property int cardCoverHeight: 56
    readonly property int coverPlaceholderRadius: 6
    readonly property int cardTypeImageHeight: 26
    readonly property int favoriteNumberOffsetX: 20 // a favourite's number, off the star's middle
    readonly property int favoriteNumberOffsetY: 6
    readonly property int tileCaptionHeight: 30
    readonly property int tileCaptionBottom: 10

    // ---- Sizes: the bottom panel, the transport controls, the volume row and the player.
    readonly property int bottomPanelRadius: 16
    readonly property int playlistHeaderHeight: 56
    readonly property int playlistGlyphBox: 40
    readonly property int playlistPositionOffsetX: 10
    readonly property int playlistPositionOffsetY: 6
    readonly property int playlistCardHeight: 40
    readonly property int positionRowHeight: 32
    readonly property int positionTextsWidth: 120 // the two times beside the position slider
    readonly property int transportRowHeight: 48
    readonly property int pathLineHeight: 20
    readonly property int mixerHeight: 40
    readonly property int mixerSideMargin: 19
    readonly property int mixerButtonSize: 34
    readonly property int mixerButtonRadius: 16
    readonly property int playerBarHeight: 48
    readonly property int playerStripRadius: 32
    readonly property int playerButtonSize: 44
    readonly property int powerGlowSize: 34
    readonly property int nowPlayingTitleHeight: 20
    readonly property int nowPlayingLineHeight: 16
    readonly property int powerOffMenuGap: 8 // between the power-off menu and the bar below it

    // ---- Sizes: the drawer.
    readonly property int drawerEdgeWidth: 16  // the strip a swipe pulls the drawer from
    readonly property int drawerRowHeight: 46
    readonly property int drawerBlockMargin: 12
    readonly property int drawerBlockRadius: 8
    readonly property int drawerGlyphWidth: 48
    readonly property int drawerAlarmWidth: 16
    readonly property int drawerDragCopyWidth: 248
    readonly property int drawerDragCopyInset: 18
    readonly property int drawerLogoRowHeight: 118
    readonly property int drawerLogoX: 36
    readonly property int drawerLogoY: 16
    readonly property int drawerLogoSize: 54
    readonly property int drawerBrandX: 32
    readonly property int drawerBrandY: 76
    readonly property int drawerBrandHeight: 16
    readonly property int drawerVersionX: 34
    readonly property int drawerVersionY: 96
    readonly property int drawerOfflineRowHeight: 48
    readonly property int drawerOfflineGlyphBox: 32

    // ---- Sizes: the user, room and zone menu.
    readonly property int menuEntryHeight: 42
    readonly property int menuEntryBoxHeight: 38
    readonly property int menuEntryInsets: 10  // left and right of an entry's box together
    readonly property int menuPowerButtonWidth: 40
    readonly property int menuDragCopyWidth: 220
    readonly property int menuShadowSpread: 3
    readonly property int menuShadowOffset: 3  // the panel's shadow lies this far down
    readonly property int menuTabWidth: 101
    readonly property int menuTabHeight: 37
    readonly property int zonesTabSpacing: 5
    readonly property int menuStripHeight: 2
    readonly property int menuUsersCaptionInset: 49

    // ---- Sizes: server dialogs.
    readonly property int dialogRadius: 8
    readonly property int dialogShadowSpread: 1
    readonly property int dialogLineHeight: 32  // the header, a button, a caption with its switch
    readonly property int dialogRowHeight: 40   // an action, a choice, an option
    readonly property int checkRowHeight: 38
    readonly property int fieldHeight: 36       // a text field or a closed drop-down
    readonly property int dialogCloseSize: 28
    readonly property int dialogTitleLeft: 10
    readonly property int dialogTitleRight: 18
    readonly property int dialogCaptionHeight: 20 // a slider's or rocker's caption
    readonly property int dialogControlTop: 22    // the slider or rocker under it
    readonly property int dialogSliderRowHeight: 54
    readonly property int dialogSliderAreaHeight: 30
    readonly property int dialogSliderValueWidth: 24
    readonly property int dialogSliderInset: 8
    readonly property int dialogSliderHeight: 24
    readonly property int dialogSliderThumbSize: 14
    readonly property int dialogSliderHaloSize: 30
    readonly property int dialogSwitchWidth: 34
    readonly property int dialogSwitchHeight: 20
    readonly property int choiceArrowWidth: 24
    readonly property int choiceArrowSize: 12
    readonly property int dayButtonWidth: 36
    readonly property int dayButtonHeight: 52
    readonly property int dayBoxSize: 32
    readonly property int dayBoxTop: 12
    readonly property int dayBoxRadius: 5
    readonly property int eventVolumeHeight: 16
    readonly property int eventVolumeValueWidth: 28
    readonly property int loginLabelWidth: 90
    readonly property int loginButtonHeight: 54
    readonly property int imageCellPictureSize: 60
    readonly property int brokenPictureSize: 32
    readonly property int rockerHeight: 28
    readonly property int rockerTrackHeight: 3
    // The rocker knob's chevrons: a box at each end, two strokes each, from its middle.
    readonly property int rockerChevronWidth: 12
    readonly property int rockerChevronHeight: 16
    readonly property int rockerChevronStroke: 8
    readonly property int rockerChevronStrokeX: 3
    readonly property int timePickerSize: 260
    readonly property int timePickerColumnsTop: 40
    readonly property int timePickerButtonWidth: 96
    readonly property int timeColumnWidth: 72
    readonly property int timeColumnHeight: 150
    readonly property int timeStepHeight: 40
    readonly property int timeArrowSize: 20
    readonly property int timeArrowOffset: 4   // each step's arrow, nudged towards the digits

    // ---- Sizes: the settings screen.
    readonly property int settingsRowHeight: 40
    readonly property int settingsChoiceHeight: 44
    readonly property int settingsChoiceWidth: 170
    readonly property int settingsButtonWidth: 150
    readonly property int addressIndent: 32
    readonly property int addressFieldWidth: 140
    readonly property int addressRowHeight: 32
    readonly property int addressRowWithErrorHeight: 56
    readonly property int addressRowClosedHeight: 2
    readonly property int panelPaddingTop: 20
    readonly property int panelPaddingBottom: 8
    readonly property int panelShadowDrop: 2
    readonly property int noticeHeight: 56

    // ---- Sizes: the speaker setup.
    readonly property int bleLogoSize: 82
    readonly property int bleLogoLift: 32
    readonly property int bleCardHeight: 80
    readonly property int bleSymbolSize: 32
    readonly property int bleStatusHeight: 24
    readonly property int blePopupWidth: 340
    readonly property int blePopupShowWidth: 40

    // ---- Sizes: the room debug screen.
    readonly property int roomListMargin: 5
    readonly property int roomCardLineHeight: 16
    readonly property int roomCardIdleLineHeight: 12
    readonly property int gaugeHeight: 24
    readonly property int gaugeInset: 12
    readonly property int gaugeKnobSize: 12
    readonly property int roomChartHeight: 36
    readonly property int faultMarkMargin: 10
    readonly property int roomDebugMenuWidth: 220

    // ---- Sizes: the shortcuts overlay.
    readonly property int shortcutKeysWidth: 150
    readonly property int shortcutTextWidth: 200

    // ---- Durations (milliseconds). The durations a state decides come from its timings.
    readonly property int themeChangeMs: 200
    readonly property int switchMs: 120        // a switch's thumb slides over
    readonly property int rippleMs: 200        // the dialog close button's touch ripple
    readonly property int dialogFadeMs: 100    // a dialog layer fades in and out
    readonly property int menuFadeMs: 200      // the user, room and zone menu fades
    readonly property int logoFadeMs: 150      // a logo shows or hides
    readonly property int toastFadeMs: 150
    readonly property int playerResizeMs: 150  // the bottom panel grows; the playlist fades
    readonly property int mixerFadeMs: 250     // the volume row and its buttons fade
    readonly property int scrollBarFadeMs: 300 // a touch screen's scroll bar fades after a move
    readonly property int panelResizeMs: 250   // a settings panel follows its rows
    readonly property int rowExpandMs: 200     // the address row opens and closes
    readonly property int screenFadeMs: 500    // between the start screen and the main frame
    readonly property int spinnerTurnMs: 900   // one turn of the reboot spinner
    readonly property int longPressMs: 500     // a press held this long lifts an entry
}
