pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// The account page under a 48-high bar (back, the page title). While the stored session is restored
// or a sign-in step runs, only a progress indicator shows. Otherwise one centred column scrolls: the
// sign-in form, the second-factor form or the profile, then a divider and the entries.
Page {
    id: page

    required property PersonalCenterScreenController controller
    readonly property NewsPalette colors: NewsApp.theme.palette
    readonly property bool compact: width < 600

    objectName: "personalCenterScreen"
    padding: 0
    focusPolicy: Qt.NoFocus
    background: Rectangle {
        color: NewsApp.theme.surface
    }

    header: Item {
        implicitHeight: 48

        ToolbarIconButton {
            id: backButton
            objectName: "personalCenterBackButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            text: NewsApp.texts.text("back")
            onActivated: page.controller.back()
        }
        PlainText {
            objectName: "personalCenterTitle"
            anchors.left: backButton.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: page.controller.copy("title")
            color: NewsApp.theme.onSurface
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    NewsBusyIndicator {
        objectName: "personalCenterBusy"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 48
        visible: page.controller.busy
        Accessible.name: page.controller.copy("title")
    }

    Flickable {
        id: scroller
        objectName: "personalCenterList"
        anchors.fill: parent
        visible: !page.controller.busy
        contentHeight: column.height + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: Math.max(0, (scroller.width - width) / 2)
            y: 16
            width: Math.min(scroller.width, 600)
            spacing: 0

            // --- signed out: the sign-in or second-factor form ---
            Column {
                objectName: "signInForm"
                x: page.compact ? 20 : 28
                width: column.width - 2 * x
                visible: !page.controller.signedIn
                spacing: 16

                PlainText {
                    objectName: "localFirst"
                    width: parent.width
                    text: page.controller.copy("localFirst")
                    color: page.colors.muted
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
                PlainText {
                    objectName: "mfaRequired"
                    width: parent.width
                    visible: page.controller.challengePending
                    text: page.controller.copy("mfaRequired")
                    color: NewsApp.theme.onSurface
                    font.pixelSize: 15
                    lineHeight: 1.15
                    wrapMode: Text.Wrap
                }
                AccountTextField {
                    id: userField
                    objectName: "userNameField"
                    width: parent.width
                    visible: !page.controller.challengePending
                    label: page.controller.copy("user")
                    value: page.controller.userName
                    input.inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    input.focus: true
                    onEdited: text => page.controller.userName = text
                    onAccepted: passwordField.input.forceActiveFocus()
                }
                AccountTextField {
                    id: passwordField
                    objectName: "passwordField"
                    width: parent.width
                    visible: !page.controller.challengePending
                    label: page.controller.copy("password")
                    value: page.controller.password
                    input.echoMode: TextInput.Password
                    input.passwordCharacter: "\u2022"
                    input.inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    onEdited: text => page.controller.password = text
                    onAccepted: page.controller.signIn()
                }
                AccountTextField {
                    id: codeField
                    objectName: "codeField"
                    width: Math.min(parent.width, 320)
                    visible: page.controller.challengePending
                    label: page.controller.copy("code")
                    value: page.controller.code
                    input.maximumLength: 6
                    input.inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                    input.font.letterSpacing: 4
                    onEdited: text => page.controller.code = text
                    onAccepted: page.controller.confirmCode()
                    onVisibleChanged: if (visible) input.forceActiveFocus()
                }
                AccountErrorText {
                    objectName: "signInError"
                    width: parent.width
                    text: page.controller.errorText
                }
                KitButton {
                    objectName: page.controller.challengePending ? "confirmCodeButton" : "signInButton"
                    width: parent.width
                    primary: true
                    text: page.controller.copy(page.controller.challengePending ? "mfaConfirm" : "login")
                    enabled: !page.controller.challengePending || page.controller.codeConfirmEnabled
                    onActivated: page.controller.challengePending ? page.controller.confirmCode() : page.controller.signIn()
                }
                Flow {
                    width: parent.width
                    spacing: 4

                    KitButton {
                        objectName: "mfaBackButton"
                        visible: page.controller.challengePending
                        text: page.controller.copy("mfaBack")
                        onActivated: page.controller.backToPassword()
                    }
                    KitButton {
                        objectName: "mfaRecoveryButton"
                        visible: page.controller.challengePending
                        text: page.controller.copy("mfaRecovery")
                        onActivated: page.controller.openPage("emergency")
                    }
                    KitButton {
                        objectName: "forgotPasswordButton"
                        visible: !page.controller.challengePending
                        text: page.controller.copy("forgotPassword")
                        onActivated: page.controller.openPage("forgotPassword")
                    }
                    KitButton {
                        objectName: "forgotAccountButton"
                        visible: !page.controller.challengePending
                        text: page.controller.copy("forgotAccount")
                        onActivated: page.controller.openPage("forgotUsername")
                    }
                    KitButton {
                        objectName: "registerButton"
                        text: page.controller.copy("register")
                        onActivated: page.controller.openPage("registration")
                    }
                }
            }

            // --- signed in: the profile ---
            Column {
                objectName: "profile"
                x: page.compact ? 20 : 28
                width: column.width - 2 * x
                visible: page.controller.signedIn
                spacing: 6

                Rectangle {
                    objectName: "avatar"
                    width: 72
                    height: 72
                    radius: 36
                    color: NewsApp.theme.primaryContainer
                    Accessible.ignored: true

                    PlainText {
                        anchors.centerIn: parent
                        text: page.controller.avatarInitial
                        color: NewsApp.theme.onPrimaryContainer
                        font.pixelSize: 32
                        font.weight: Font.DemiBold
                    }
                }
                Item {
                    width: 1
                    height: 6
                }
                PlainText {
                    objectName: "profileName"
                    width: parent.width
                    text: page.controller.username
                    color: NewsApp.theme.onSurface
                    font.pixelSize: 24
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    Accessible.ignored: !visible
                }
                PlainText {
                    objectName: "profileEmail"
                    width: parent.width
                    visible: text.length > 0
                    text: page.controller.maskedEmail
                    color: page.colors.muted
                    font.pixelSize: 14
                    elide: Text.ElideRight
                }
                // A sign-out that could not be carried out says why here.
                AccountErrorText {
                    objectName: "signOutError"
                    width: parent.width
                    text: page.controller.errorText
                }
            }
            AccountEntry {
                objectName: "syncEntry"
                width: column.width
                visible: page.controller.signedIn
                enabled: false
                dimmed: true
                title: page.controller.copy("sync")
                subtitle: page.controller.copy("syncPending")
                iconName: "sync"
            }

            Rectangle {
                x: 16
                width: column.width - 32
                height: 1
                color: page.colors.hairline
                Accessible.ignored: true
            }
            Item {
                width: 1
                height: 8
            }

            Repeater {
                model: page.controller.entries

                AccountEntry {
                    required property var modelData

                    objectName: "entry_" + modelData.key
                    width: column.width
                    enabled: modelData.enabled
                    title: modelData.title
                    subtitle: modelData.subtitle
                    iconName: modelData.icon
                    onActivated: page.controller.activate(modelData.action)
                }
            }
        }
    }
}
