# GLUE calibration of one cultivar's coefficients with the suite's crop model.
#
# The wizard sets the batch file's name below and starts this script in its GLUE work folder.
# The cultivar batch file names the crop and cultivar on its first line
# ("$BATCH(CULTIVAR):" + crop code + identifier + " " + name) and lists the treatments to run
# under its "@FILEX" header. The script reads from the environment:
#   KAVEL45_HOME       the suite folder
#   KAVEL45_MODEL      the crop model's program
#   KAVEL45_MODULE     the model module named on the model's command line (e.g. MZKAV045)
#   KAVEL45_CULTIVARS  the crop's cultivar file (its coefficients give the other values)
# and from its own folder SimulationControl.csv (number of model runs; GLUEFlag 1 all
# parameters, 2 phenology, 3 growth) and GlueCoefficients.csv (per crop: coefficient, group,
# minimum, maximum).
#
# For each group N coefficient sets are drawn uniformly (seeded) from their ranges; each set runs
# the model on copies of the batch's experiments and observed-data files in GLUERun/. The
# likelihood of a set is exp(-1/2 sum(((S - M) / sigma)^2)) over the simulated and measured pairs
# of Evaluate.OUT for the group's variables, with sigma 10 % of the mean measured value. Flag 1
# calibrates phenology first, then growth at the phenology posterior mean.
#
# Outputs in the work folder: PosteriorDistribution_1.txt (phenology), PosteriorDistribution_2.txt
# (growth), the calibrated cultivar file (weighted means) named after the batch's first line, and
# GLUE.log. Base R only.

CultivarBatchFile<-"";

glueLog <- file.path(getwd(), "GLUE.log")
say <- function(...) {
  text <- paste0(...)
  cat(text, "\n", sep = "", file = glueLog, append = TRUE)
}

scriptFolder <- function() {
  a <- commandArgs(trailingOnly = FALSE)
  f <- sub("^--file=", "", a[grep("^--file=", a)])
  if (length(f) == 0) getwd() else dirname(normalizePath(f[1]))
}

# A file in folder whose name equals name ignoring case; NA when none.
findIgnoringCase <- function(folder, name) {
  files <- list.files(folder)
  hit <- files[toupper(files) == toupper(name)]
  if (length(hit) == 0) NA_character_ else file.path(folder, hit[1])
}

readBatch <- function(path) {
  lines <- readLines(path, warn = FALSE)
  lines <- sub("\r$", "", lines)
  first <- sub("^[^:]*:", "", lines[1])
  header <- grep("^@FILEX", lines)[1]
  if (is.na(header)) stop("the batch file ", path, " has no @FILEX line")
  numbers <- seq_len(length(lines) - header) + header
  numbers <- numbers[nchar(trimws(lines[numbers])) > 0]
  rows <- lines[numbers]
  # The experiment's path fills the first 92 columns, or runs past them unpadded when it is
  # longer: a row is the path followed by five whole numbers (TRTNO, RP, SQ, OP, CO), read as
  # words from the end as the crop model reads them, never by column.
  pattern <- "^(.*\\S)\\s+(-?[0-9]+)\\s+(-?[0-9]+)\\s+(-?[0-9]+)\\s+(-?[0-9]+)\\s+(-?[0-9]+)\\s*$"
  bad <- which(!grepl(pattern, rows))
  if (length(bad) > 0)
    stop("the batch file ", path, ", line ", numbers[bad[1]],
         ": expected an experiment file name followed by TRTNO, RP, SQ, OP and CO")
  list(title = substr(first, 1, 100),
       crop = toupper(substr(first, 1, 2)),
       cultivar = toupper(substr(first, 3, 8)),
       experiments = trimws(sub(pattern, "\\1", rows)),
       treatments = as.integer(sub(pattern, "\\2", rows)))
}

# The column just after a heading of the cultivar file's header line.
headingEnd <- function(header, name) {
  words <- gregexpr("[^ ]+", header)[[1]]
  texts <- regmatches(header, list(words))[[1]]
  k <- which(toupper(texts) == toupper(name))
  if (length(k) == 0) stop("the cultivar file has no coefficient ", name)
  words[k[1]] + nchar(texts[k[1]])
}

# A value in at most 5 characters, so that a blank stays before it in its 6-column field.
fieldText <- function(v) {
  for (d in 3:0) {
    t <- formatC(v, format = "f", digits = d)
    if (d > 0 && abs(v) < 1) t <- sub("^0\\.", ".", sub("^-0\\.", "-.", t))
    if (nchar(t) <= 5) return(t)
  }
  formatC(round(v), format = "d")
}

setCoefficients <- function(line, header, values) {
  for (name in names(values)) {
    end <- headingEnd(header, name)
    if (nchar(line) < end - 1) line <- formatC(line, width = -(end - 1))
    text <- formatC(fieldText(values[[name]]), width = 6)
    line <- paste0(substr(line, 1, end - 7), text, substring(line, end))
  }
  line
}

readCultivarFile <- function(path, id) {
  lines <- sub("\r$", "", readLines(path, warn = FALSE))
  h <- grep("^@VAR#", toupper(lines))[1]
  if (is.na(h)) stop("the cultivar file ", path, " has no @VAR# header")
  k <- which(toupper(substr(lines, 1, 6)) == id & seq_along(lines) > h)
  if (length(k) == 0) stop("cultivar ", id, " is not in ", path)
  list(lines = lines, header = lines[h], headerIndex = h, index = k[1])
}

readEvaluation <- function(path) {
  lines <- sub("\r$", "", readLines(path, warn = FALSE))
  h <- grep("^@RUN", lines)[1]
  names <- strsplit(trimws(sub("^@", "", lines[h])), " +")[[1]]
  rows <- lines[seq_len(length(lines) - h) + h]
  rows <- rows[nchar(trimws(rows)) > 0]
  cells <- lapply(strsplit(trimws(rows), " +"), function(x) x[seq_along(names)])
  table <- as.data.frame(do.call(rbind, cells), stringsAsFactors = FALSE)
  names(table) <- names
  table
}

# Log-likelihood of one run over the group's variables (pairs with a missing side left out).
logLikelihood <- function(evaluation, stems) {
  total <- 0
  for (stem in stems) {
    s <- suppressWarnings(as.numeric(evaluation[[paste0(stem, "S")]]))
    m <- suppressWarnings(as.numeric(evaluation[[paste0(stem, "M")]]))
    ok <- !is.na(s) & !is.na(m) & s != -99 & m != -99
    if (!any(ok)) next
    sigma <- 0.1 * mean(m[ok])
    if (sigma <= 0) next
    total <- total - 0.5 * sum(((s[ok] - m[ok]) / sigma)^2)
  }
  total
}

glue <- function() {
  if (file.exists(glueLog)) file.remove(glueLog)
  say("GLUE started ", format(Sys.time(), "%Y-%m-%d %H:%M:%S"), " with ", R.version.string)
  if (CultivarBatchFile == "") stop("no cultivar batch file is named in the script")
  home <- Sys.getenv("KAVEL45_HOME")
  model <- Sys.getenv("KAVEL45_MODEL")
  module <- Sys.getenv("KAVEL45_MODULE")
  cultivarFile <- Sys.getenv("KAVEL45_CULTIVARS")
  for (v in c("KAVEL45_MODEL", "KAVEL45_MODULE", "KAVEL45_CULTIVARS"))
    if (Sys.getenv(v) == "") stop(v, " is not set")
  if (!file.exists(model)) stop("the crop model ", model, " was not found")
  here <- scriptFolder()
  control <- read.csv(file.path(here, "SimulationControl.csv"), strip.white = TRUE)
  runs <- as.integer(control$Value[control$Time == "NumberOfModelRun"])
  flag <- as.integer(control$Value[control$Time == "GLUEFlag"])
  if (length(runs) != 1 || is.na(runs) || runs < 1) stop("NumberOfModelRun must be 1 or more")
  if (length(flag) != 1 || !(flag %in% 1:3)) stop("GLUEFlag must be 1, 2 or 3")
  ranges <- read.csv(file.path(here, "GlueCoefficients.csv"), strip.white = TRUE,
                     stringsAsFactors = FALSE)

  work <- getwd()
  batch <- readBatch(file.path(work, CultivarBatchFile))
  ranges <- ranges[toupper(ranges$Crop) == batch$crop, ]
  if (nrow(ranges) == 0) stop("GlueCoefficients.csv has no coefficients for crop ", batch$crop)
  say("Batch file: ", CultivarBatchFile, "; cultivar ", batch$cultivar, "; ",
      length(batch$treatments), " treatment(s); ", runs, " run(s) per group; flag ", flag)

  cultivars <- readCultivarFile(cultivarFile, batch$cultivar)
  current <- cultivars$lines[cultivars$index]

  # One copy of the experiments per worker, so that model runs can go side by side.
  workers <- max(1L, min(4L, parallel::detectCores(), runs))
  runFolder <- file.path(work, "GLUERun")
  unlink(runFolder, recursive = TRUE)
  dir.create(runFolder)
  names <- basename(batch$experiments)
  header <- paste0("@FILEX", strrep(" ", 88), "TRTNO     RP     SQ     OP     CO")
  rows <- sprintf("%-92s%7d%7d%7d%7d%7d", names, batch$treatments, 1L, 0L, 0L, 0L)
  folders <- file.path(runFolder, paste0("Worker", seq_len(workers)))
  for (folder in folders) {
    dir.create(folder)
    for (path in unique(batch$experiments)) {
      if (!file.exists(path)) stop("the experiment file ", path, " was not found")
      file.copy(path, folder, overwrite = TRUE)
      a <- findIgnoringCase(dirname(path), sub(".$", "A", basename(path)))
      if (!is.na(a)) file.copy(a, folder, overwrite = TRUE)
    }
    writeLines(c(paste0("$BATCH(", batch$crop, ")"), "!", header, rows),
               file.path(folder, "GLUE.v45"), sep = "\r\n")
  }

  runModel <- function(line, folder) {
    lines <- cultivars$lines
    lines[cultivars$index] <- line
    writeLines(lines, file.path(folder, basename(cultivarFile)), sep = "\r\n")
    evaluation <- file.path(folder, "Evaluate.OUT")
    if (file.exists(evaluation)) file.remove(evaluation)
    old <- setwd(folder)
    on.exit(setwd(old))
    status <- system2(model, c(module, "B", "GLUE.v45"), stdout = FALSE, stderr = FALSE)
    if (status != 0 || !file.exists(evaluation)) return(NA)
    readEvaluation(evaluation)
  }

  stages <- list(phenology = list(number = 1, stems = c("ADAP", "MDAP")),
                 growth = list(number = 2, stems = c("HWAM", "CWAM", "LAIX")))
  wanted <- switch(flag, c("phenology", "growth"), "phenology", "growth")
  set.seed(4511)
  for (group in wanted) {
    stage <- stages[[group]]
    r <- ranges[ranges$Group == group, ]
    samples <- as.data.frame(lapply(seq_len(nrow(r)), function(i)
      runif(runs, r$Minimum[i], r$Maximum[i])))
    names(samples) <- r$Coefficient
    # Run k goes to worker (k - 1) %% workers + 1, as the prescheduled split hands it out.
    one <- function(k) {
      values <- as.list(samples[k, , drop = FALSE])
      evaluation <- runModel(setCoefficients(current, cultivars$header, values),
                             folders[(k - 1) %% workers + 1])
      if (is.data.frame(evaluation)) logLikelihood(evaluation, stage$stems) else -Inf
    }
    logL <- unlist(parallel::mclapply(seq_len(runs), one, mc.cores = workers,
                                      mc.preschedule = TRUE))
    if (all(is.infinite(logL))) stop("no model run of the ", group, " group succeeded")
    weight <- exp(logL - max(logL))
    probability <- weight / sum(weight)
    posterior <- cbind(samples, Likelihood = exp(logL), Probability = probability)
    write.table(posterior, file.path(work, paste0("PosteriorDistribution_", stage$number, ".txt")))
    means <- colSums(samples * probability)
    current <- setCoefficients(current, cultivars$header, as.list(means))
    say(sprintf("%s: %d run(s), %d succeeded; posterior means %s", group, runs,
                sum(!is.infinite(logL)),
                paste(names(means), formatC(means, format = "g", digits = 6), collapse = ", ")))
  }

  calibrated <- file.path(work, paste0(gsub("/", "_", batch$title), ".cul"))
  writeLines(c(cultivars$lines[seq_len(cultivars$headerIndex)], current), calibrated, sep = "\r\n")
  say("Calibrated cultivar file: ", calibrated)
  say("GLUE done.")
}

outcome <- tryCatch({ glue(); 0 }, error = function(e) {
  say("GLUE failed: ", conditionMessage(e))
  1
})
quit(save = "no", status = outcome)
