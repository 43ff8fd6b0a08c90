-- Writes the session company's transfer settings: the company's first row is changed, or the row made when
-- it has none. Held here for every writer: the right, the company and the number's range. p_version: the
-- version of the company's settings ('clr.transferdata') its window read with them, null when it read none;
-- settings stored or changed since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Clr.SP_SaveTransferData(integer, boolean, text, text, text, integer, integer);
CREATE OR REPLACE FUNCTION Clr.SP_SaveTransferData(p_company integer, p_is_master boolean, p_server text,
                                                   p_user text, p_database text, p_ref_company integer,
                                                   p_registry_key integer, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_recno integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 27);
    IF p_ref_company IS NULL THEN
        RAISE EXCEPTION 'عنوان شرکت را مشخص کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_registry_key IS NULL OR p_registry_key NOT BETWEEN 100000 AND 9999999 THEN
        RAISE EXCEPTION 'شماره شرکت را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    -- One saver of a company at a time, so two first saves cannot both make a row.
    PERFORM pg_advisory_xact_lock(hashtext('Clr.Tbl_TransferData'), p_company);
    SELECT RecNo INTO v_recno FROM Clr.Tbl_TransferData WHERE Company = p_company ORDER BY RecNo LIMIT 1;
    IF v_recno IS NULL THEN
        INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster, ServerName, UserName, DataBaseName,
                                          RefCompany, RegistryKey)
        VALUES (Main.Fun_TakeKeys(p_company, 'Clr', 'Tbl_TransferData'), p_company, p_is_master::integer,
                p_server, p_user, p_database, p_ref_company, p_registry_key);
    ELSE
        PERFORM Main.SP_CheckRecordVersion('clr.transferdata', p_company, ARRAY[p_company::text], p_version);
        UPDATE Clr.Tbl_TransferData
           SET IsMaster = p_is_master::integer, ServerName = p_server, UserName = p_user,
               DataBaseName = p_database, RefCompany = p_ref_company, RegistryKey = p_registry_key
         WHERE Company = p_company AND RecNo = v_recno;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveTransferData(integer, boolean, text, text, text, integer, integer, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveTransferData(integer, boolean, text, text, text, integer, integer, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveTransferData IS
    'Saves the session company''s counterpart server settings under right 27, refused when changed since read. Called by the transfer settings window.';
