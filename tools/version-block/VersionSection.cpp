// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers

// Puts the generated block into the section that kavrel::ReadElfVersionBlock looks for
// (kVersionSectionName). "R" (SHF_GNU_RETAIN) keeps it through --gc-sections although nothing
// refers to it.
asm(".pushsection .kavrel.version,\"aR\",@progbits\n"
    ".balign 4\n"
    ".incbin \"" KAVREL_VERSION_BLOCK_FILE
    "\"\n"
    ".popsection\n");
