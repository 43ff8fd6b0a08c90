-- A thread's accumulated depreciation kept in step with its book value by the monthly run, and the figures
-- it opened with, from which the months give both again; the base of a declining thread's year that a
-- month's row ends in (an anniversary inside a month splits it); the end a rate and method change found on
-- a thread, given back when the change is deleted.
ALTER TABLE Tbl_Ass_CalcThread
    ADD COLUMN OpenDepStock numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN OpenPricePaper numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN OpenCounterDay integer NOT NULL DEFAULT 0;
ALTER TABLE Tbl_Ass_CalcAsset ADD COLUMN YearBase numeric(19, 4);
ALTER TABLE Tbl_Ass_ModifyThread ADD COLUMN EndDate varchar(10), ADD COLUMN CompleteDate varchar(10);

-- Threads written before: their DepStock is still what they opened with, their book value and days
-- already advanced by their months.
UPDATE Tbl_Ass_CalcThread t
   SET OpenDepStock = t.DepStock, OpenPricePaper = t.PricePaper + m.Dep, OpenCounterDay = t.CounterDay - m.Days,
       DepStock = t.DepStock + m.Dep
  FROM (SELECT c.Company, c.RNThread, coalesce(sum(c.DepStock), 0) AS Dep, coalesce(sum(c.Days), 0)::integer AS Days
          FROM Tbl_Ass_CalcAsset c WHERE c.IndexKind = 11 GROUP BY c.Company, c.RNThread) m
 WHERE m.Company = t.Company AND m.RNThread = t.RecNo;
UPDATE Tbl_Ass_CalcThread t
   SET OpenDepStock = t.DepStock, OpenPricePaper = t.PricePaper, OpenCounterDay = t.CounterDay
 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Ass_CalcAsset c WHERE c.Company = t.Company AND c.RNThread = t.RecNo
                      AND c.IndexKind = 11);

COMMENT ON COLUMN Tbl_Ass_CalcThread.DepStock IS
    'The accumulated depreciation: what the thread opened with (OpenDepStock) and its months; PricePaper falls by as much.';
COMMENT ON COLUMN Tbl_Ass_CalcAsset.YearBase IS
    'A declining thread''s month: the book value at the anniversary of the thread''s year in force at the month''s end.';
