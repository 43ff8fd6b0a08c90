-- The other documents whose bank and cash movements read an instrument of a document (Exr.Fun_DocumentLineMovements):
-- those with a line of the same Series and Serial, or of the same guarantee letter (AggreementNumber), as a stored
-- line of p_recno or one of p_lines (the lines about to be saved, by their column names). Each instrument is locked
-- for the rest of the transaction first, in one order, so a save that moves an instrument's documents waits for
-- another one's and then reads what it wrote.
CREATE OR REPLACE FUNCTION Exr.Fun_RelatedDocuments(p_company integer, p_recno integer, p_lines jsonb DEFAULT NULL)
RETURNS SETOF integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Exr_Instruments (Series varchar, Serial bigint, Agreement varchar)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Exr_Instruments');
    DELETE FROM pg_temp.Tmp_Exr_Instruments;
    INSERT INTO pg_temp.Tmp_Exr_Instruments
    SELECT DISTINCT coalesce(x.Series, ''), x.Serial, nullif(btrim(coalesce(x.AggreementNumber, '')), '')
      FROM (SELECT d.Series, d.Serial, d.AggreementNumber FROM Tbl_Exr_DetailDocument d
             WHERE d.Company = p_company AND d.RefRecNo = p_recno
            UNION ALL
            SELECT n.Series, n.Serial, n.AggreementNumber
              FROM jsonb_populate_recordset(NULL::Tbl_Exr_DetailDocument, coalesce(p_lines, '[]')) n) x
     WHERE x.Serial IS NOT NULL OR btrim(coalesce(x.AggreementNumber, '')) <> '';
    PERFORM pg_advisory_xact_lock(hashtext('exr.instrument:' || p_company), k.Key)
       FROM (SELECT hashtext('S' || i.Series || '/' || i.Serial) AS Key
               FROM pg_temp.Tmp_Exr_Instruments i WHERE i.Serial IS NOT NULL
             UNION
             SELECT hashtext('A' || i.Agreement) FROM pg_temp.Tmp_Exr_Instruments i WHERE i.Agreement IS NOT NULL
              ORDER BY 1) k;
    RETURN QUERY
    SELECT DISTINCT d.RefRecNo
      FROM Tbl_Exr_DetailDocument d
      JOIN pg_temp.Tmp_Exr_Instruments i
        ON (i.Serial IS NOT NULL AND d.Serial = i.Serial AND d.Series = i.Series)
        OR (i.Agreement IS NOT NULL AND d.AggreementNumber = i.Agreement)
     WHERE d.Company = p_company AND d.RefRecNo <> p_recno;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_RelatedDocuments(integer, integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_RelatedDocuments IS
    'Documents whose movements read the instruments of one document, those instruments locked first. Called by Exr.SP_SaveDocument and Exr.SP_DeleteDocument.';
