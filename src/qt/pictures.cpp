/*
 * Draws each of the program's named pictures into a new pixmap of the size asked for, all in code
 * with QPainter. draw_picture is the one entry: it turns away an empty size, then picks a scene by
 * name. Each scene makes its own painter and combines a few shared shape helpers (leaf, aphid,
 * ladybird), with every position and size a fraction of the width or height, so the scene scales
 * with the pixmap. The ladybird and aphid save and restore the painter around their own
 * translation and rotation. The leaf changes pen and brush and leaves them set, so a caller sets
 * its own again before drawing more.
 */
#include "qt/pictures.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// A ladybird seen from above, its body centred at `centre`, `length` long,
// heading along `angle_deg` (0 = up).
void draw_ladybird(QPainter& p, QPointF centre, qreal length, qreal angle_deg) {
    // Saving first lets the restore at the end undo the translate, the rotate and every pen and
    // brush below, so the caller's painter comes back as it was.
    p.save();
    p.translate(centre);
    p.rotate(angle_deg);
    // The body is 0.8 times as wide as it is long. Every part below is a fraction of w or h in the
    // rotated frame, where negative y is the head end.
    const qreal w = length * 0.8, h = length;
    // Legs, three a side.
    p.setPen(QPen(QColor(20, 20, 20), std::max<qreal>(1.0, length / 40)));
    // k = -1, 0, 1 gives the front, middle and hind pairs, 0.22 of the length apart. Each foot
    // lies k × 0.12 further along and 0.04 further headwards, so front legs reach forward and hind
    // legs back. For length 100 (w 80), the front left leg runs from (-32, -22) to (-54.4, -38).
    for (int k = -1; k <= 1; ++k) {
        const qreal y = k * h * 0.22;
        p.drawLine(QPointF(-w * 0.4, y), QPointF(-w * 0.68, y + k * h * 0.12 - h * 0.04));
        p.drawLine(QPointF(w * 0.4, y), QPointF(w * 0.68, y + k * h * 0.12 - h * 0.04));
    }
    // Head with antennae.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 25, 25));
    p.drawEllipse(QPointF(0, -h * 0.5), w * 0.28, h * 0.18);
    p.setPen(QPen(QColor(25, 25, 25), std::max<qreal>(1.0, length / 50)));
    p.drawLine(QPointF(-w * 0.1, -h * 0.62), QPointF(-w * 0.25, -h * 0.78));
    p.drawLine(QPointF(w * 0.1, -h * 0.62), QPointF(w * 0.25, -h * 0.78));
    // Wing cases.
    QRadialGradient shell(QPointF(-w * 0.15, -h * 0.15), h * 0.7);
    shell.setColorAt(0, QColor(255, 90, 70));
    shell.setColorAt(1, QColor(190, 20, 20));
    p.setPen(QPen(QColor(60, 0, 0), std::max<qreal>(1.0, length / 60)));
    p.setBrush(shell);
    p.drawEllipse(QPointF(0, h * 0.05), w * 0.5, h * 0.45);
    // The shell spans -0.4h to 0.5h (centre 0.05h, radius 0.45h), so this line parts the two wing
    // cases along its full length.
    p.drawLine(QPointF(0, -h * 0.4), QPointF(0, h * 0.5));
    // Spots.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    // Spot positions are fractions of the width (x) and length (y). Each spot is a circle of
    // radius 0.08 of the width, so it stays round.
    const QPointF spots[] = {{-0.22, -0.12}, {0.22, -0.12}, {-0.28, 0.16},
                             {0.28, 0.16},   {-0.14, 0.34}, {0.14, 0.34}};
    for (const QPointF& s : spots) p.drawEllipse(QPointF(s.x() * w, s.y() * h), w * 0.08, w * 0.08);
    p.restore();
}

// A green aphid, `length` long.
void draw_aphid(QPainter& p, QPointF centre, qreal length, qreal angle_deg) {
    p.save();
    p.translate(centre);
    p.rotate(angle_deg);
    p.setPen(QPen(QColor(60, 110, 30), std::max<qreal>(1.0, length / 25)));
    p.drawLine(QPointF(-length * 0.2, -length * 0.1), QPointF(-length * 0.45, -length * 0.3));
    p.drawLine(QPointF(length * 0.2, -length * 0.1), QPointF(length * 0.45, -length * 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 200, 70));
    // The body spans -0.32 to 0.52 of the length, and the head, drawn after it, overlaps its front
    // end.
    p.drawEllipse(QPointF(0, length * 0.1), length * 0.3, length * 0.42);
    p.setBrush(QColor(110, 170, 50));
    p.drawEllipse(QPointF(0, -length * 0.35), length * 0.16, length * 0.14);
    p.restore();
}

// A leaf from `base` to `tip`, `width` across at its widest.
void draw_leaf(QPainter& p, QPointF base, QPointF tip, qreal width, QColor colour) {
    const QPointF mid = (base + tip) / 2;
    const QPointF along = tip - base;
    const qreal len = std::hypot(along.x(), along.y());
    // This is the unit normal to base–tip scaled to half the width. For base (0,0), tip (0,10),
    // width 4: along (0,10), len 10, across (-2,0).
    const QPointF across(-along.y() / len * width / 2, along.x() / len * width / 2);
    QPainterPath leaf(base);
    // Two quadratic curves, their control points 1.6 half-widths to either side of the midpoint,
    // bow out and back, closing the outline at the base.
    leaf.quadTo(mid + across * 1.6, tip);
    leaf.quadTo(mid - across * 1.6, base);
    // The fill runs along the leaf, darker at the base and lighter at the tip.
    QLinearGradient fill(base, tip);
    fill.setColorAt(0, colour.darker(120));
    fill.setColorAt(1, colour.lighter(115));
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(fill);
    p.drawPath(leaf);
    // The midrib is drawn over the fill, from base to tip.
    p.setPen(QPen(colour.darker(170), 1.2));
    p.drawLine(base, tip);
}

QPixmap splash(QSize size) {
    // The sky gradient below paints every pixel, so the pixmap needs no fill of its own.
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(225, 242, 255));
    sky.setColorAt(1, QColor(205, 235, 190));
    p.fillRect(pm.rect(), sky);

    // Later drawings cover earlier ones: leaves, then aphids, then the ladybird, then the text and
    // frame.
    draw_leaf(p, QPointF(w * 0.06, h * 0.95), QPointF(w * 0.70, h * 0.38), h * 0.42, QColor(70, 150, 60));
    draw_leaf(p, QPointF(w * 0.98, h * 0.98), QPointF(w * 0.58, h * 0.52), h * 0.26, QColor(95, 170, 70));
    draw_aphid(p, QPointF(w * 0.48, h * 0.66), h * 0.07, 30);
    draw_aphid(p, QPointF(w * 0.56, h * 0.58), h * 0.06, 50);
    draw_aphid(p, QPointF(w * 0.44, h * 0.54), h * 0.05, 10);
    draw_ladybird(p, QPointF(w * 0.27, h * 0.72), h * 0.26, 55);

    QFont big("Times New Roman");
    // The title is 0.16 of the height, at least 10 pixels; a height of 300 gives 48.
    big.setPixelSize(std::max(10, static_cast<int>(h * 0.16)));
    big.setBold(true);
    big.setItalic(true);
    p.setFont(big);
    p.setPen(QColor(150, 20, 20));
    p.drawText(QRectF(0, h * 0.04, w, h * 0.2), Qt::AlignHCenter | Qt::AlignVCenter, "Pradamo");
    // The subtitle as large as fits the width.
    const QString subtitle = "age-stage, two-sex consumption analysis";
    QFont small("Times New Roman");
    int pixels = std::max(8, static_cast<int>(h * 0.065));
    small.setPixelSize(pixels);
    // Shrinks the font one pixel at a time until the subtitle fits 92% of the width. It stops at 6
    // pixels even if the text still overruns. A height of 300 starts at 19.
    while (pixels > 6 && QFontMetrics(small).horizontalAdvance(subtitle) > w * 0.92)
        small.setPixelSize(--pixels);
    p.setFont(small);
    p.setPen(QColor(30, 60, 30));
    p.drawText(QRectF(0, h * 0.23, w, h * 0.1), Qt::AlignHCenter | Qt::AlignVCenter, subtitle);
    p.setPen(QPen(QColor(60, 100, 60), 2));
    p.setBrush(Qt::NoBrush);
    // Inset by one pixel, the two-pixel pen lies wholly inside the pixmap.
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return pm;
}

QPixmap emblem(QSize size) {
    QPixmap pm(size);
    // The transparent fill leaves the corners outside the disc clear.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the disc, so it fits and is centred in a pixmap that is not square.
    const qreal side = std::min(size.width(), size.height());
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    p.setPen(QPen(QColor(60, 120, 60), 2));
    p.setBrush(QColor(235, 248, 225));
    p.drawEllipse(centre, side * 0.47, side * 0.47);
    draw_leaf(p, centre + QPointF(-side * 0.32, side * 0.3), centre + QPointF(side * 0.34, -side * 0.3),
              side * 0.34, QColor(80, 160, 60));
    draw_ladybird(p, centre, side * 0.42, 40);
    return pm;
}

QPixmap quiz(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // The leaf crosses the diagonal from lower left to upper right, under the question mark drawn
    // after it.
    draw_leaf(p, QPointF(w * 0.15, h * 0.92), QPointF(w * 0.85, h * 0.08), std::min(w, h) * 0.55,
              QColor(230, 190, 40));
    QFont f("Times New Roman");
    // The glyph is 0.6 of the height, at least 8 pixels.
    f.setPixelSize(std::max(8, static_cast<int>(h * 0.6)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(150, 20, 20));
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, "?");
    return pm;
}

// The explanation of the quiz: the total number of preys killed by the cohort.
QPixmap formula(QSize size) {
    QPixmap pm(size);
    pm.fill(QColor(255, 255, 240));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    p.setPen(QPen(QColor(90, 90, 60), 2));
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    QFont heading("Times New Roman");
    heading.setPixelSize(std::max(8, static_cast<int>(h * 0.09)));
    heading.setBold(true);
    p.setFont(heading);
    p.setPen(QColor(120, 20, 20));
    p.drawText(QRectF(0, h * 0.03, w, h * 0.14), Qt::AlignCenter,
               "The total number of preys killed by the cohort");
    QFont big("Times New Roman");
    big.setPixelSize(std::max(8, static_cast<int>(h * 0.14)));
    big.setItalic(true);
    p.setFont(big);
    p.setPen(QColor(20, 20, 110));
    p.drawText(QRectF(0, h * 0.2, w, h * 0.22), Qt::AlignCenter,
               QString::fromUtf8("N total = C0 \u00d7 P = C \u00d7 Pe"));
    QFont small("Times New Roman");
    small.setPixelSize(std::max(7, static_cast<int>(h * 0.075)));
    p.setFont(small);
    p.setPen(QColor(30, 30, 30));
    const char* const lines[] = {
        "P: the cohort size (all individuals at the start)",
        "C0: the net predation rate of the cohort",
        "C: the mean predation rate of the effective predators",
        "Pe: the number of effective predators (those that ate anything)",
    };
    // Four rows, each 0.12 of the height from 0.48 down, end at 0.96, inside the frame.
    for (int k = 0; k < 4; ++k)
        p.drawText(QRectF(w * 0.08, h * (0.48 + 0.12 * k), w * 0.88, h * 0.12),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[k]);
    return pm;
}

// The dedication picture: an open book under a small lamp, with the dedication.
QPixmap dedication(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(250, 246, 230));
    sky.setColorAt(1, QColor(228, 240, 220));
    p.fillRect(pm.rect(), sky);
    // Light of the lamp.
    QRadialGradient glow(QPointF(w * 0.5, h * 0.18), h * 0.55);
    glow.setColorAt(0, QColor(255, 236, 160, 200));
    glow.setColorAt(1, QColor(255, 236, 160, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(w * 0.5, h * 0.18), h * 0.55, h * 0.55);
    p.setBrush(QColor(200, 150, 40));
    p.drawEllipse(QPointF(w * 0.5, h * 0.14), h * 0.05, h * 0.05);
    // The open book.
    const QPointF spine(w * 0.5, h * 0.62);
    const qreal half = w * 0.22, depth = h * 0.2;
    // side -1 then 1 draws the left and right pages, mirrored about the spine.
    for (int side : {-1, 1}) {
        QPainterPath page(spine);
        page.quadTo(spine + QPointF(side * half * 0.5, -depth * 0.35),
                    spine + QPointF(side * half, -depth * 0.15));
        page.lineTo(spine + QPointF(side * half, depth * 0.55));
        page.quadTo(spine + QPointF(side * half * 0.5, depth * 0.35), spine + QPointF(0, depth * 0.6));
        page.closeSubpath();
        p.setPen(QPen(QColor(120, 100, 70), 1.5));
        p.setBrush(QColor(255, 253, 245));
        p.drawPath(page);
        p.setPen(QPen(QColor(170, 160, 140), 1));
        // There are four ruled lines per page, each rising 0.05 of the depth from the spine
        // outward.
        for (int k = 1; k <= 4; ++k) {
            const qreal y = -depth * 0.05 + k * depth * 0.11;
            p.drawLine(spine + QPointF(side * half * 0.15, y + depth * 0.05),
                       spine + QPointF(side * half * 0.85, y));
        }
    }
    draw_ladybird(p, QPointF(w * 0.66, h * 0.7), h * 0.1, -30);
    // The dedication as large as fits the width.
    const QString words = "To all who teach, and to all who keep learning";
    QFont f("Times New Roman");
    int pixels = std::max(8, static_cast<int>(h * 0.075));
    f.setPixelSize(pixels);
    f.setItalic(true);
    while (pixels > 6 && QFontMetrics(f).horizontalAdvance(words) > w * 0.92) f.setPixelSize(--pixels);
    p.setFont(f);
    p.setPen(QColor(80, 50, 20));
    p.drawText(QRectF(0, h * 0.84, w, h * 0.14), Qt::AlignCenter, words);
    p.setPen(QPen(QColor(150, 130, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return pm;
}

// The four stages of a moth on a leaf: eggs, larva, pupa and adult.
QPixmap moth_stage(const std::string& stage, QSize size) {
    // Any stage other than egg, larva or pupa, including an empty one, is drawn as the adult.
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    p.fillRect(pm.rect(), QColor(236, 246, 232));
    draw_leaf(p, QPointF(w * 0.05, h * 0.9), QPointF(w * 0.95, h * 0.15), h * 0.55, QColor(110, 170, 80));
    const QPointF centre(w * 0.5, h * 0.52);
    if (stage == "egg") {
        p.setPen(QPen(QColor(170, 160, 100), 1));
        p.setBrush(QColor(245, 240, 190));
        const QPointF eggs[] = {{-0.08, 0}, {0, -0.04}, {0.08, 0.02}, {-0.02, 0.07}, {0.06, 0.1}};
        for (const QPointF& e : eggs)
            p.drawEllipse(centre + QPointF(e.x() * w, e.y() * h * 2), h * 0.05, h * 0.035);
    } else if (stage == "larva") {
        p.setPen(QPen(QColor(40, 100, 30), 1));
        p.setBrush(QColor(120, 200, 70));
        // Segments sit at -3.5 to 3.5 steps of 0.07h, each raised by a sine of k × 0.8 to make a
        // wave.
        for (int k = 0; k < 8; ++k)
            p.drawEllipse(centre + QPointF((k - 3.5) * h * 0.07, std::sin(k * 0.8) * h * 0.03), h * 0.05,
                          h * 0.045);
        p.setBrush(QColor(90, 150, 50));
        // The head continues the wave at k = 8 (sin of 6.4), placed at 4.3 steps, a little closer
        // than a ninth segment at 4.5.
        p.drawEllipse(centre + QPointF(4.3 * h * 0.07, std::sin(6.4) * h * 0.03), h * 0.055, h * 0.05);
    } else if (stage == "pupa") {
        // The translucent cocoon comes first, and the smaller brown pupa is drawn over it.
        p.setPen(QPen(QColor(220, 220, 210), 1));
        p.setBrush(QColor(250, 250, 245, 200));
        p.drawEllipse(centre, h * 0.3, h * 0.13);  // the silk cocoon
        p.setPen(QPen(QColor(90, 60, 30), 1));
        p.setBrush(QColor(170, 120, 60));
        p.drawEllipse(centre, h * 0.2, h * 0.08);
    } else {
        p.setPen(QPen(QColor(70, 55, 40), 1));
        p.setBrush(QColor(160, 135, 100));
        // side -1 then 1 draws each wing as a mirrored triangle-like path from the centre.
        for (int side : {-1, 1}) {
            QPainterPath wing(centre);
            wing.lineTo(centre + QPointF(side * h * 0.42, -h * 0.12));
            wing.quadTo(centre + QPointF(side * h * 0.36, h * 0.12),
                        centre + QPointF(side * h * 0.05, h * 0.18));
            wing.closeSubpath();
            p.drawPath(wing);
        }
        p.setBrush(QColor(230, 215, 170));
        p.drawEllipse(centre + QPointF(0, h * 0.04), h * 0.04, h * 0.16);
        p.setPen(QPen(QColor(70, 55, 40), 1.2));
        p.drawLine(centre + QPointF(-h * 0.02, -h * 0.1), centre + QPointF(-h * 0.12, -h * 0.26));
        p.drawLine(centre + QPointF(h * 0.02, -h * 0.1), centre + QPointF(h * 0.12, -h * 0.26));
    }
    p.setPen(QPen(QColor(80, 110, 70), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return pm;
}

}  // namespace

QPixmap draw_picture(const std::string& name, QSize size) {
    // A zero or negative side returns the null pixmap before any QPixmap of that size is made.
    if (size.width() <= 0 || size.height() <= 0) return {};
    if (name == "splash") return splash(size);
    if (name == "emblem") return emblem(size);
    if (name == "quiz") return quiz(size);
    if (name == "formula") return formula(size);
    if (name == "dedication") return dedication(size);
    // The five-character prefix is cut off and the rest names the stage, so "moth_" alone draws
    // the adult.
    if (name.starts_with("moth_")) return moth_stage(name.substr(5), size);
    return {};
}
