#pragma once
// Packed normal equations of the orientation engine.
//
// For n unknowns the array holds, row after row, the upper triangle of a
// symmetric matrix of n+2 rows: columns 0..n-1 belong to the unknowns,
// column n to the observed values, column n+1 is an extra column whose start
// value 1 in row 0 makes the reduction leave its results in place. Row r
// holds columns r..n+1. Slots are counted from 0.
//
// After a successful reduction:
//   slot 0            minimum sum of squared residuals
//   slots 1..n        the solution negated (-x); callers call it v: v makes
//                     the sum of (a.v + l)^2 smallest
//   slot n+1          1
//   row k+1 (k<n)     -Q(k,k), -Q(k,j) for j>k, one spare slot (0)
// where Q is the inverse of the normal matrix.
#include <cstddef>

// Slots used by a system of n unknowns: (n+2)(n+3)/2.
std::size_t PackedSize(int n);

// Slot of row r, column c (r <= c <= n+1), both counted from 0.
std::size_t PackedSlot(int n, int r, int c);

// Zeroes the system and sets its start value.
void PackedClear(int n, long double* a);

// Adds one observation row with weight 1. coef holds n coefficients followed
// by the observed value (n+1 entries). Zero coefficients add nothing.
void PackedAddRow(int n, const long double* coef, long double* a);

// The same for a row given by its non-zero coefficients: index[0..count-1]
// (any order, no repeats) with values value[], and the observed value l.
void PackedAddSparseRow(int n, const int* index, const long double* value, int count,
                        long double l, long double* a);

// Reduces the system in place. Returns 0 on success, otherwise the step
// 1..n whose pivot fell below 1e-10 (NaN fails too); after a failure the
// array's content is not to be used (the sweep leaves it half reduced).
int PackedReduce(int n, long double* a);

// The two methods behind PackedReduce, exposed so that tests can hold them
// against each other: the in-place square-root sweep over the packed array,
// and a Cholesky factorisation per independent group of unknowns (unknowns
// that no normal-matrix element ties together), which gives the same values
// with far less work on the large, loosely coupled systems of the engine.
int PackedReduceSweep(int n, long double* a);
int PackedReduceBlocks(int n, long double* a);

// Cofactor a.Q.a of the linear function with coefficients coef[0..n-1],
// after a successful reduction.
long double PackedCofactor(int n, const long double* coef, const long double* a);

// The same for a function given by its non-zero coefficients.
long double PackedSparseCofactor(int n, const int* index, const long double* value, int count,
                                 const long double* a);
