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
    p.save();
    p.translate(centre);
    p.rotate(angle_deg);
    const qreal w = length * 0.8, h = length;
    // Legs, three a side.
    p.setPen(QPen(QColor(20, 20, 20), std::max<qreal>(1.0, length / 40)));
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
    p.drawLine(QPointF(0, -h * 0.4), QPointF(0, h * 0.5));
    // Spots.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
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
    const QPointF across(-along.y() / len * width / 2, along.x() / len * width / 2);
    QPainterPath leaf(base);
    leaf.quadTo(mid + across * 1.6, tip);
    leaf.quadTo(mid - across * 1.6, base);
    QLinearGradient fill(base, tip);
    fill.setColorAt(0, colour.darker(120));
    fill.setColorAt(1, colour.lighter(115));
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(fill);
    p.drawPath(leaf);
    p.setPen(QPen(colour.darker(170), 1.2));
    p.drawLine(base, tip);
}

QPixmap splash(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(225, 242, 255));
    sky.setColorAt(1, QColor(205, 235, 190));
    p.fillRect(pm.rect(), sky);

    draw_leaf(p, QPointF(w * 0.06, h * 0.95), QPointF(w * 0.70, h * 0.38), h * 0.42, QColor(70, 150, 60));
    draw_leaf(p, QPointF(w * 0.98, h * 0.98), QPointF(w * 0.58, h * 0.52), h * 0.26, QColor(95, 170, 70));
    draw_aphid(p, QPointF(w * 0.48, h * 0.66), h * 0.07, 30);
    draw_aphid(p, QPointF(w * 0.56, h * 0.58), h * 0.06, 50);
    draw_aphid(p, QPointF(w * 0.44, h * 0.54), h * 0.05, 10);
    draw_ladybird(p, QPointF(w * 0.27, h * 0.72), h * 0.26, 55);

    QFont big("Times New Roman");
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
    while (pixels > 6 && QFontMetrics(small).horizontalAdvance(subtitle) > w * 0.92)
        small.setPixelSize(--pixels);
    p.setFont(small);
    p.setPen(QColor(30, 60, 30));
    p.drawText(QRectF(0, h * 0.23, w, h * 0.1), Qt::AlignHCenter | Qt::AlignVCenter, subtitle);
    p.setPen(QPen(QColor(60, 100, 60), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return pm;
}

QPixmap emblem(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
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
    draw_leaf(p, QPointF(w * 0.15, h * 0.92), QPointF(w * 0.85, h * 0.08), std::min(w, h) * 0.55,
              QColor(230, 190, 40));
    QFont f("Times New Roman");
    f.setPixelSize(std::max(8, static_cast<int>(h * 0.6)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(150, 20, 20));
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, "?");
    return pm;
}

}  // namespace

QPixmap draw_picture(const std::string& name, QSize size) {
    if (size.width() <= 0 || size.height() <= 0) return {};
    if (name == "splash") return splash(size);
    if (name == "emblem") return emblem(size);
    if (name == "quiz") return quiz(size);
    return {};
}
