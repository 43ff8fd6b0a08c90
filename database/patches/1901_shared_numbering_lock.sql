-- Sale document numbers take the shared numbering lock of every module (Main.SP_LockNumberSeries, the same
-- key as before); the sales module's own copy goes.
DROP FUNCTION IF EXISTS Sal.SP_LockNumberSeries(integer, text);
