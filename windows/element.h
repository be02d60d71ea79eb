// The start of a form element in the form data: its name and its number from the one identifier
// that holds the number, as in {ELEMENT(r, 按钮1), .place = {...}, ...}.
#pragma once

#define ELEMENT(reader, id) .name = (reader).text(#id), .number = (id)
