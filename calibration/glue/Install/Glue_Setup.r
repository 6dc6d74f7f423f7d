# Checks the R installation for the GLUE procedure: reports R's version and that the base
# packages the script uses are present. The GLUE script needs base R only.
cat("GLUE set-up\n")
cat("R version:", R.version.string, "\n")
for (p in c("stats", "utils")) {
  cat(sprintf("package %-6s %s\n", p, if (requireNamespace(p, quietly = TRUE)) "found" else "MISSING"))
}
