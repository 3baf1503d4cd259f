// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/choices.h"

#include "design.h"
#include "engine/rules.h"
#include "frm1.h"
#include "results/rangeoptions.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The colour dialog as the player answered it last time.
class Answer final : public ui::ColorPicker {
public:
    explicit Answer(ui::Colour colour) : colour_(colour) {}
    std::optional<ui::Colour> pick(ui::Colour, QWidget*) override { return colour_; }

private:
    ui::Colour colour_;
};

// Each reader gives nothing for a key that is missing or holds a value of
// another kind or out of range, so that the designed value stays.

// One of `allowed`, written as a whole number.
std::optional<int> storedNumber(const QSettings& s, const QString& key,
                                std::initializer_list<int> allowed) {
    bool ok = false;
    const int n = s.value(key).toString().toInt(&ok);
    if (!ok || std::find(allowed.begin(), allowed.end(), n) == allowed.end())
        return std::nullopt;
    return n;
}

std::optional<bool> storedSwitch(const QSettings& s, const QString& key) {
    const QString v = s.value(key).toString();
    if (v != "true"_L1 && v != "false"_L1)
        return std::nullopt;
    return v == "true"_L1;
}

// "#rrggbb", as colours are written on the web.
std::optional<ui::Colour> storedColour(const QSettings& s, const QString& key) {
    const QString v = s.value(key).toString();
    bool ok = false;
    const uint rgb = v.mid(1).toUInt(&ok, 16);
    if (v.size() != 7 || !v.startsWith(u'#') || !ok)
        return std::nullopt;
    return ui::RGB(int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff));
}

QString colourText(ui::Colour c) {
    return QString::asprintf("#%02x%02x%02x", ui::redOf(c), ui::greenOf(c), ui::blueOf(c));
}

} // namespace

namespace shell {

QString choicesPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/junban/junban.conf"_s;
}

std::unique_ptr<QSettings> openChoices(const QString& path) {
    auto choices = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (choices->status() != QSettings::FormatError)
        return choices;
    choices.reset();
    const QString aside =
        path + u".broken-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    if (QFileInfo::exists(aside) || !QFile::rename(path, aside))
        return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

bool restorePlace(QWidget& window, const QSettings* choices, const QString& key) {
    if (!choices)
        return false;
    const QVariant stored = choices->value(key);
    const QRect place = stored.toRect();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (stored.typeId() != QMetaType::QRect || place.isEmpty() ||
        std::none_of(screens.begin(), screens.end(),
                     [&place](const QScreen* s) { return s->geometry().contains(place); }))
        return false;
    window.setGeometry(place);
    return true;
}

void keepPlace(const QWidget& window, QSettings* choices, const QString& key) {
    if (!choices)
        return;
    choices->setValue(key, window.normalGeometry());
    choices->sync();
}

} // namespace shell

// Every kept choice is made again as the player made it: the option buttons
// clicked (so a count that the first number rules out stays refused), the
// colour commands answered by the kept colour (reaching every control they
// reach), the sound button and the next-number labels clicked as often as
// it takes. A value that cannot be read is passed over and the designed one
// stays. The board then shows its start screen as after start-up, and every
// later choice is kept in `choices` as it is made.
void Frm1::restoreChoices(QSettings& choices) {
    const QVariant name = choices.value(u"name"_s);
    if (name.typeId() == QMetaType::QString)
        txt1.setText(name.toString());
    if (const auto start = storedNumber(choices, u"start"_s, {0, 10, 20, 30, 40, 50, 60, 70, 80}))
        opt1[results::FirstStartOption + *start / 10].radio()->click();
    if (const auto count = storedNumber(choices, u"count"_s, {10, 20, 30, 40, 50}))
        opt1[results::FirstCountOption + *count / 10 - 1].radio()->click();
    if (const auto radius =
            storedNumber(choices, u"hitRange"_s,
                         {engine::NarrowRadius, engine::MiddleRadius, engine::WideRadius}))
        opt6[*radius == engine::WideRadius ? 2 : *radius == engine::MiddleRadius].radio()->click();
    // The command chosen last goes last, so the shared dialog opens on its
    // colour as it did.
    std::array commands{std::pair{u"textColour"_s, &cmdCol1}, std::pair{u"backColour"_s, &cmdCol2}};
    if (choices.value(u"lastColour"_s).toString() == commands[0].first)
        std::swap(commands[0], commands[1]);
    for (auto [key, command] : commands) {
        if (const auto colour = storedColour(choices, key)) {
            Answer answer(*colour);
            cmndlg1.create(&answer, &form());
            command->click();
            cmndlg1.create(services_.colorPicker, &form());
        }
    }
    // Red after an odd number of clicks on the labels; after an even number,
    // the board's fore colour as it was then.
    if (const auto red = storedSwitch(choices, u"nextSwitch"_s)) {
        const auto colour = storedColour(choices, u"nextColour"_s);
        if (*red) {
            lbl1_Click(0);
        } else if (colour) {
            const ui::Colour saved = std::exchange(MJcolr, *colour);
            lbl1_Click(0);
            lbl1_Click(0);
            MJcolr = saved;
        }
    }
    if (const auto sound = storedSwitch(choices, u"sound"_s)) {
        cmdOto.click();
        if (*sound)
            cmdOto.click();
    }
    lbl4.setVisible(false);
    lbl1[0].setCaption(QString());
    choices_ = &choices;
}

void Frm1::keepChoice(const QString& key, const QVariant& value) {
    if (!choices_)
        return;
    choices_->setValue(key, value);
    choices_->sync();
}

void Frm1::keepColour(const QString& key, ui::Colour colour) {
    keepChoice(key, colourText(colour));
}
