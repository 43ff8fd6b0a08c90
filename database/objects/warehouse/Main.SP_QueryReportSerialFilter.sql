-- Reads the session user's rows of the serial analysis report. Not p_circuit: the summary, one row per item
-- and serial with the quantities in, out and left. p_circuit: the movements of an item (p_code) and/or a
-- serial (p_fix and p_counter), null meaning no condition, one row per document and serial with the balance
-- after it (EffectSpecialValue, running per warehouse, item and serial in date order, receipts before
-- issues of a day). Seq numbers the rows in their order.
DROP FUNCTION IF EXISTS Main.SP_QueryReportSerialFilter(boolean, varchar, varchar, bigint);
CREATE FUNCTION Main.SP_QueryReportSerialFilter(p_circuit boolean, p_code varchar, p_fix varchar,
                                                p_counter bigint)
RETURNS TABLE (Seq bigint, AutoNumber integer, NameDocument varchar, Effect varchar, DocumentNo integer,
               DocumentDate varchar, RecNo integer, CodeCellar varchar, NameCellar varchar, CodeObject varchar,
               TechnicalSpecs varchar, NameObject varchar, AllSpecials varchar, SerialFix varchar,
               SerialCounter bigint, PriValue numeric, ValueIn numeric, ValueOut numeric, EffectValue numeric,
               EffectSpecialValue numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH mine AS (
        SELECT t.* FROM Tbl_TempReportSpecial t
         WHERE t.Company = Main.Fun_SessionCompany()
           AND t.UserID = coalesce(Main.Fun_SessionUserID(Main.Fun_SessionCompany()), 0)),
    summary AS (
        SELECT max(t.AutoNumber) AS AutoNumber, t.CodeObject, max(t.TechnicalSpecs) AS TechnicalSpecs,
               max(t.NameObject) AS NameObject, max(t.AllSpecials) AS AllSpecials, t.SerialFix, t.SerialCounter,
               sum(t.PriValue) AS PriValue, sum(t.ValueIn) AS ValueIn, sum(t.ValueOut) AS ValueOut,
               round(sum(t.ValueIn) - sum(t.ValueOut), 3) AS EffectValue
          FROM mine t
         WHERE NOT p_circuit
         GROUP BY t.CodeObject, t.SerialFix, t.SerialCounter),
    movements AS (
        SELECT max(t.AutoNumber) AS AutoNumber, max(t.NameDocument) AS NameDocument, max(t.Effect) AS Effect,
               max(t.EffectNO) AS EffectNO, t.DocumentNo, max(t.DocumentDate) AS DocumentDate, t.RecNo,
               t.CodeCellar, max(t.NameCellar) AS NameCellar, t.CodeObject, max(t.TechnicalSpecs) AS TechnicalSpecs,
               max(t.NameObject) AS NameObject, max(t.AllSpecials) AS AllSpecials, t.SerialFix, t.SerialCounter,
               sum(t.PriValue) AS PriValue, sum(t.ValueIn) AS ValueIn, sum(t.ValueOut) AS ValueOut,
               round(sum(t.ValueIn) - sum(t.ValueOut), 3) AS EffectValue
          FROM mine t
         WHERE p_circuit AND (p_code IS NULL OR t.CodeObject = p_code)
           AND (p_fix IS NULL OR t.SerialFix = p_fix AND t.SerialCounter = p_counter)
         GROUP BY t.RecNo, t.DocumentNo, t.CodeCellar, t.CodeObject, t.SerialFix, t.SerialCounter)
    SELECT row_number() OVER (ORDER BY s.CodeObject, s.SerialFix, s.SerialCounter), s.AutoNumber, NULL, NULL,
           NULL, NULL, NULL, NULL, NULL, s.CodeObject, s.TechnicalSpecs, s.NameObject, s.AllSpecials, s.SerialFix,
           s.SerialCounter, s.PriValue, s.ValueIn, s.ValueOut, s.EffectValue, NULL
      FROM summary s
    UNION ALL
    SELECT row_number() OVER w, m.AutoNumber, m.NameDocument, m.Effect, m.DocumentNo, m.DocumentDate, m.RecNo,
           m.CodeCellar, m.NameCellar, m.CodeObject, m.TechnicalSpecs, m.NameObject, m.AllSpecials, m.SerialFix,
           m.SerialCounter, m.PriValue, m.ValueIn, m.ValueOut, m.EffectValue,
           sum(m.EffectValue) OVER (PARTITION BY m.CodeCellar, m.CodeObject, m.SerialFix, m.SerialCounter
                                    ORDER BY m.DocumentDate COLLATE "C", m.EffectNO DESC, m.DocumentNo, m.RecNo)
      FROM movements m
    WINDOW w AS (ORDER BY m.CodeCellar, m.CodeObject, m.SerialFix, m.SerialCounter, m.DocumentDate COLLATE "C",
                 m.EffectNO DESC, m.DocumentNo, m.RecNo)
$$;
REVOKE ALL ON FUNCTION Main.SP_QueryReportSerialFilter(boolean, varchar, varchar, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_QueryReportSerialFilter(boolean, varchar, varchar, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_QueryReportSerialFilter IS
    'The summary or the movements of the session user''s serial analysis rows. Called by TFrmSerial_ReportPivot.';
