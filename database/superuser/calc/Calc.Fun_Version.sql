-- The build of the server's module (tarvanel_calc_pg): the project's version and a digest of its sources.
-- The patch runner refuses a database whose module reports another build than the program's.
SET LOCAL client_min_messages = warning; -- the schema made by the step's first file
CREATE SCHEMA IF NOT EXISTS Calc;
CREATE OR REPLACE FUNCTION Calc.Fun_Version() RETURNS text
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE
    AS 'tarvanel_calc_pg', 'tarvanel_calc_version';
COMMENT ON FUNCTION Calc.Fun_Version() IS 'The build of the server''s calculation module';
REVOKE ALL ON FUNCTION Calc.Fun_Version() FROM PUBLIC; -- Calc.Rights.sql grants it
