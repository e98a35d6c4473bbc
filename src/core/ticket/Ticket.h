#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

#include "core/settings/Settings.h"

// A ticket holds at most 13 parts lines, the used ones and the needed ones together: its row has
// 13 column groups for them, and the document as many rows.
constexpr int MaxPartLines = 13;

// One parts line of a ticket.
struct PartLine {
    QString partNumber;
    qint32 quantity = 0;
    QString description;
    double price = 0;
    double amount = 0; // quantity * price, never stored
};

// The current ticket, field by field as its bon row holds it; arrays are indexed from 1 as the
// columns are numbered (element 0 is unused).
struct Ticket {
    QString id;     // "NEWNEW" until first stored
    QString number;  // empty: there is no current ticket
    bool isSigned = false;
    QImage clientSignature, mechanicSignature;
    QString projectNumber, workLocation, contactPerson, client, email, orderNumber, code, address, postcodePlace;
    QString date; // "DD-MM-YYYY"
    int week = 0;
    QStringList workLines, remarks;
    std::array<bool, 11> workTypes{};        // 1..10
    std::array<QString, 11> workTypeNames;      // 7..10
    std::array<QString, 8> dayDates;       // 1..7, Monday..Sunday
    std::array<double, 8> workHours{}, overtimeHours{}, travelHours{};
    std::array<int, 8> distance{};
    int usedCount = 0;
    std::array<PartLine, MaxPartLines + 1> usedParts; // 1..MaxPartLines
    int neededCount = 0;
    std::array<PartLine, MaxPartLines + 1> neededParts; // 1..MaxPartLines
    int photoCount = 0;
    std::array<QString, 5> photos, photoDescriptions;   // 1..4
    Rates rates;

    bool IsCurrent() const { return !number.isEmpty(); }
};
