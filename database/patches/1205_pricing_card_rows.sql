-- A stock-card row the pricing writes, before it is written: the hand prices an engine takes into the card
-- go in the same statement as the engine's own valuations (Clr.SP_PricingCardRows).
DROP FUNCTION IF EXISTS Clr.SP_CardexFromPrice(integer, varchar, integer, integer, varchar, integer, integer[]);
DROP FUNCTION IF EXISTS Clr.SP_PricingRows(integer, varchar, integer, integer, varchar);
CREATE TYPE Clr.Typ_PricingCard AS (
    RecNo integer, Ranking integer, RefDRecNo integer, RefPrice integer, IndexDocument integer,
    IndexKind smallint, Date varchar(10), DocumentDate varchar(10), DayNo integer, PriValue numeric,
    ForValue numeric, Value numeric, Tot numeric, Existing integer);
