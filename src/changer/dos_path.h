// DOS path rules: splitting a path into drive, directory, base name and
// extension, and joining such parts again.
#pragma once

// Buffer sizes of the parts, the NUL included.
#define MAXPATH 80
#define MAXDRIVE 3
#define MAXDIR 66
#define MAXFILE 9
#define MAXEXT 5

// Splits path into its parts; any part pointer may be null. Leading blanks are
// skipped and at most 80 characters looked at. The drive is "X:" when the
// second character is ':'; the directory runs through the last '\' or '/' and
// keeps it; the rest splits at its last '.' (the extension keeps the dot),
// except that a final "." or ".." belongs to the directory. Each part is cut
// to fit its buffer.
void splitPath(const char* path, char* drive, char* dir, char* name, char* ext);

// Joins parts into path (a MAXPATH buffer, never overrun): the drive letter
// and ':', the directory and a '\' unless it ends in one, the name, and the
// extension with a '.' in front unless it has one. Null or empty parts add
// nothing.
void joinPath(char* path, const char* drive, const char* dir, const char* name, const char* ext);
