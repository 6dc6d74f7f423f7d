#!/byn/sh -eûecho run
