#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the pictures in resources/ from resources/art/: run scripts/make-art.sh (needs ImageMagick 6 and the Carlito font).
set -eu
cd "$(dirname "$0")/../resources"
art=art
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

bold=$(fc-match -f '%{file}' 'Carlito:bold')
regular=$(fc-match -f '%{file}' 'Carlito')

red='#D23A3A'
blue='#3C6FC8'
yellow='#E2B322'
ink='#2A2F3A'
window='#EFEFEF'   # Fusion's window background, so edges blend in

# No time stamps or other extra chunks, so regenerating gives the same bytes.
clean='-strip -define png:exclude-chunks=date,time'

# Menu pictures: pixel art kept as XPM, one file each.
for name in open save quit ini help; do
  convert "$art/$name.xpm" $clean "PNG32:$name.png"
done

# The handheld of the banner and the About picture: body, screen, pad, two buttons.
handheld_mvg() {
  cat <<MVG
stroke '#4A4F5C' stroke-width 1.5
fill '#DCDEE5' roundrectangle 1,1 61,83 7,7
stroke none
fill '#C4C7D0' roundrectangle 4,78 58,81 2,2
fill '#4A4F5C' roundrectangle 6,6 56,46 4,4
fill '#B7C98A' rectangle 11,10 51,42
fill '#3A3F4A' rectangle 12,58 24,62 rectangle 16,54 20,66
fill '$red' circle 44,62 44,66.5
fill '$blue' circle 53,56 53,60.5
fill '#9DA2AE' roundrectangle 24,72 30,74 1,1 roundrectangle 33,72 39,74 1,1
MVG
}

convert -size 63x85 xc:none -draw "$(handheld_mvg)" \
  \( "$art/trainer.xpm" -scale 200% \) -geometry +19+11 -composite \
  -fill '#8FA868' -draw 'rectangle 12,40 50,41' \
  "$tmp/handheld.png"

# Banner above the group boxes.
# Six party slots, four of them taken, as a quiet motif on the right.
slots=''
for i in 0 1 2 3 4 5; do
  x=$((370 + i % 3 * 29)); y=$((18 + i / 3 * 29))
  slots="$slots roundrectangle $x,$y $((x + 23)),$((y + 23)) 5,5"
done
tokens=''
for i in 0 1 2 3; do
  x=$((370 + i % 3 * 29 + 12)); y=$((18 + i / 3 * 29 + 12))
  case $((i % 3)) in 0) c=$red;; 1) c=$blue;; *) c=$yellow;; esac
  tokens="$tokens fill '$c' polygon $x,$((y - 6)) $((x + 6)),$y $x,$((y + 6)) $((x - 6)),$y"
done

convert -size 465x95 gradient:'#FFFFFF-#E6EAF2' \
  "$tmp/handheld.png" -geometry +18+3 -composite \
  -fill "$ink" -font "$bold" -pointsize 44 -annotate +98+50 'Corvelle' \
  -fill '#4E5566' -font "$regular" -pointsize 16 -annotate +100+72 'Trainer parties of Red, Blue and Yellow' \
  -fill '#FFFFFF' -stroke '#C5CBD8' -draw "$slots" -stroke none -draw "$tokens" \
  -fill "$red" -draw 'rectangle 0,89 154,94' \
  -fill "$blue" -draw 'rectangle 155,89 309,94' \
  -fill "$yellow" -draw 'rectangle 310,89 464,94' \
  -alpha off -type TrueColor -depth 8 $clean PNG24:"$tmp/banner.png"
# Kept as raw pixels: the window shows it at start, and reading it costs
# nothing there, where decoding a PNG costs a few per cent of the start.
convert "$tmp/banner.png" -strip PPM:banner.ppm

# About picture: the handheld on a small card; the last column and two rows stay plain.
convert -size 94x120 xc:"$window" \
  -fill white -stroke '#B9BEC9' -draw 'roundrectangle 2,2 90,115 6,6' -stroke none \
  -fill "$red" -draw 'rectangle 3,104 46,109' -fill "$blue" -draw 'rectangle 47,104 89,109' \
  \( "$tmp/handheld.png" \) -geometry +15+11 -composite \
  -alpha off -type TrueColor -depth 8 $clean PNG24:about.png

# Application icon: the handheld redrawn for 64 px, its sprite at twice its size.
convert -size 64x64 xc:none \
  -stroke '#4A4F5C' -strokewidth 1.5 -fill '#DCDEE5' -draw 'roundrectangle 7,1 56,62 6,6' -stroke none \
  -fill '#4A4F5C' -draw 'roundrectangle 11,5 52,43 3,3' \
  -fill '#B7C98A' -draw 'rectangle 14,7 49,41' \
  \( "$art/trainer.xpm" -scale 200% \) -geometry +20+8 -composite \
  -fill '#8FA868' -draw 'rectangle 15,39 48,40' \
  -fill '#3A3F4A' -draw 'rectangle 14,50 25,53 rectangle 18,46 21,57' \
  -fill "$red" -draw 'circle 40,55 40,59' \
  -fill "$blue" -draw 'circle 49,50 49,54' \
  $clean PNG32:corvelle.png

# Windows icon: one 64x64 image, 24 bits per pixel, with an AND mask from the alpha.
le16() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
convert corvelle.png -background black -alpha remove -alpha off -flip \
  -depth 8 bgr:"$tmp/pixels"
convert corvelle.png -alpha extract -threshold 50% -flip pbm:- | tail -c 512 > "$tmp/mask"
{
  le16 0; le16 1; le16 1                      # icon file, one image
  printf '\100\100\000\000'                   # 64 x 64, no palette
  le16 1; le16 24; le32 12840; le32 22        # planes, bits, size, offset
  le32 40; le32 64; le32 128; le16 1; le16 24 # BITMAPINFOHEADER: height counts the mask
  le32 0; le32 12800; le32 0; le32 0; le32 0; le32 0
  cat "$tmp/pixels" "$tmp/mask"
} > corvelle.ico
