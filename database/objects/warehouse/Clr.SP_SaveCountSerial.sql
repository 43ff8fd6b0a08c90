-- Records (p_old empty) or changes (p_old the number being changed) one counted serial of a serial-numbered
-- item of a tag at a count level, for the session's company under right 1293 and the tag's lock; a tag whose
-- serial count is settled is kept. Returns nothing; refuses a duplicate of the tag and level. p_version:
-- the tag's version (clr.supplytag) as the window read it, checked under the tag's lock (SQLSTATE TV001 for a
-- tag changed or deleted since).
DROP FUNCTION IF EXISTS Clr.SP_SaveCountSerial(integer, integer, integer, text, text);
DROP FUNCTION IF EXISTS Clr.SP_SaveCountSerial(integer, integer, integer, text, text, bigint);
CREATE FUNCTION Clr.SP_SaveCountSerial(p_header integer, p_object integer, p_level integer, p_serial text,
                                       p_old text DEFAULT NULL, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_serial text := btrim(coalesce(p_serial, ''));
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    PERFORM Clr.SP_LockOpenSerialCount(v_company, p_header, 'به دلیل صدور سند امکان ویرایش وجود ندارد.');
    PERFORM Main.SP_CheckRecordVersion('clr.supplytag', v_company, ARRAY[p_header::text], p_version);
    IF v_serial = '' OR length(v_serial) > 100 OR coalesce(p_level, 0) NOT BETWEEN 1 AND 3 THEN
        RAISE EXCEPTION 'سریال کالا نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailSupplyTag d
                     JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
                    WHERE d.Company = v_company AND d.RefRecNo = p_header AND d.RNObject = p_object
                      AND o.Serial = 1) THEN
        RAISE EXCEPTION 'کالای سریال پذیر در این تگ یافت نشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_CountSerialObject c
                WHERE c.Company = v_company AND c.RefRecNo = p_header AND c.CountLevel = p_level
                  AND c.SerialNumber = v_serial AND c.SerialNumber IS DISTINCT FROM p_old) THEN
        RAISE EXCEPTION 'سریال کالا تکراری است' USING ERRCODE = 'unique_violation';
    END IF;
    IF p_old IS NOT NULL THEN
        UPDATE Tbl_Clr_CountSerialObject c SET SerialNumber = v_serial
         WHERE c.Company = v_company AND c.RefRecNo = p_header AND c.CountLevel = p_level
           AND c.SerialNumber = p_old AND c.RNObject = p_object;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'سریال کالا یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
    ELSE
        INSERT INTO Tbl_Clr_CountSerialObject (Company, RefRecNo, RNObject, CountLevel, SerialNumber)
        VALUES (v_company, p_header, p_object, p_level, v_serial);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveCountSerial(integer, integer, integer, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveCountSerial(integer, integer, integer, text, text, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveCountSerial IS
    'Records or changes a counted serial of a tag. Called by the serial count window.';
