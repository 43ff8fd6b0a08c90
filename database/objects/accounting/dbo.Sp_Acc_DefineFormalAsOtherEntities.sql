-- Makes a detail account (a person, kind 2, or a company, kind 3) into a customer, a sale intermediary and
-- an employee, as the flags say; what it is already stays, and an unset flag removes nothing. The customer
-- and employee take the detail account's code; keys come from the key counters. Runs with the caller's own
-- rights, so the server's table rights decide as for any other write.
CREATE OR REPLACE FUNCTION dbo.Sp_Acc_DefineFormalAsOtherEntities(
    p_company integer, p_recno integer, p_kind integer, p_customer boolean, p_seller boolean,
    p_personel boolean, p_certificate text, p_certificate_serial text, p_birth_date text,
    p_birth_place integer, p_male boolean, p_single boolean)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_code text;
    v_group integer;
    v_national text;
BEGIN
    IF p_kind = 2 THEN
        SELECT CodePersona, RNGroupFormal, NationalCode INTO v_code, v_group, v_national
          FROM dbo.Tbl_Acc_DefinePersona WHERE Company = p_company AND RecNo = p_recno;
    ELSE
        SELECT CodeFormal INTO v_code FROM dbo.View_Acc_ListFormal
         WHERE Company = p_company AND RecNo = p_recno AND StateFormal = p_kind;
    END IF;
    IF v_code IS NULL THEN
        RAISE EXCEPTION 'detail account % of kind % does not exist', p_recno, p_kind
            USING ERRCODE = 'no_data_found';
    END IF;
    IF p_customer AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer
                                   WHERE Company = p_company AND RefFormal = p_recno) THEN
        INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, RefFormal)
        VALUES (p_company, Main.SP_GeneratePK(p_company, 'Sal', 'Tbl_DefineCustomer'), v_code, p_recno);
    END IF;
    IF p_seller AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineSeller
                                 WHERE Company = p_company AND RNPersona = p_recno) THEN
        INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, RNPersona)
        VALUES (p_company, Main.SP_GeneratePK(p_company, 'Sal', 'Tbl_DefineSeller'), p_recno);
    END IF;
    IF p_personel AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Fee_DefinePersonel
                                   WHERE Company = p_company AND RNFormal = p_recno) THEN
        INSERT INTO dbo.Tbl_Fee_DefinePersonel (Company, PersonelCode, CodeFormal, RNFormal, RNGroupFormal,
                                                Certificate, CertificateSerial, BirthDate, BirthPlaceCode,
                                                IndexSex, IndexSingle, NationalCode)
        VALUES (p_company, v_code, v_code, p_recno, v_group, p_certificate, p_certificate_serial, p_birth_date,
                p_birth_place, CASE WHEN p_male THEN 1 ELSE 0 END, CASE WHEN p_single THEN 1 ELSE 0 END,
                v_national);
    END IF;
END $$;

COMMENT ON FUNCTION dbo.Sp_Acc_DefineFormalAsOtherEntities IS
    'Makes a detail account into a customer, sale intermediary and employee. Called by the persons window after a save.';
