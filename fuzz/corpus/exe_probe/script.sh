#!/bin/sh -e
echo run
