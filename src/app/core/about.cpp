/*
 * Holds the fixed texts behind about.h: two constant strings and a function that builds the About
 * text anew on each call. Nothing here keeps state, so calls can come in any order.
 */
#include "app/core/about.h"

// A namespace-scope const is local to its file unless declared extern first; about.h does that, so
// its include must stay for other files to link to these two arrays.
const char kVersionLine[] = "Korvel 0.1 - (c) the Korvel project, GPL-3.0-or-later";
const char kHomePageURL[] = "https://korvel.example.org/";

QStringList AboutLines()
{
    // Five paragraphs with four empty strings between them make the nine lines. Adjacent literals
    // join with nothing in between, so each piece must carry its own blank at the seam.
    return {
        QStringLiteral("Korvel is an attempt to show how HF band propagation changes at different "
                       "times of the day, different times of the year and in different solar "
                       "conditions."),
        QString(),
        QStringLiteral("The algorithms used have been taken from a number of public domain sources"
                       ", but have been 'tweaked' to try to improve accuracy. In order to rapidly "
                       "calculate conditions at a large number of points on the globe, Korvel uses "
                       "several assumptions or simplifications at the expense of accuracy."),
        QString(),
        QStringLiteral("Korvel uses the solar flux and K index values. If the SSN or A index is "
                       "available, they may be used, and Korvel will calculate the equivalent flux "
                       "value or K index."),
        QString(),
        QStringLiteral("The band charts show the parts of the world to which propagation is likely "
                       "to be possible on the date shown under the conditions entered. Bright "
                       "prefix letters indicate strong signals, dim letters show weaker ones. The "
                       "yellow-tinted letters show that propagation to that area is via the E "
                       "layer."),
        QString(),
        QStringLiteral(
            "The MUF chart shows the maximum frequency that will be reflected from the F "
            "layer at a distance 3000km from the transmitter. The E Critical and F "
            "Critical charts show the frequencies that will be reflected back to Earth "
            "when transmitted vertically. The LUF chart shows the frequency below which "
            "signals will be absorbed by the D layer before any reflections may occur."),
    };
}
