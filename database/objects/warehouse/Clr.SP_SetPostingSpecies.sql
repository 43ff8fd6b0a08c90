-- Files voucher p_voucher of code p_code (112 warehouse, 118 service purchases), just sent from documents of
-- the kinds p_kinds, under its species: purchase invoices (1169) among a warehouse voucher's documents make it
-- the purchases' (119); otherwise a kind filed as work in process (its DocumentSpecies 120) makes it 120;
-- else it keeps the code's own. Run inside the sending transaction.
CREATE OR REPLACE FUNCTION Clr.SP_SetPostingSpecies(p_company integer, p_voucher integer, p_kinds integer[],
                                                    p_code integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_species integer;
BEGIN
    v_species := CASE WHEN p_code = 112 AND 1169 = ANY (p_kinds) THEN 119
                      WHEN EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments s
                                    WHERE s.Company = p_company AND s.IndexKind = ANY (p_kinds)
                                      AND btrim(s.DocumentSpecies) = '120') THEN 120
                      ELSE p_code END;
    IF v_species = p_code THEN
        RETURN;
    END IF;
    PERFORM Main.SP_SwitchRule('posting', true);
    UPDATE Tbl_Acc_HeadDocumentAccounting a SET CodeDocumentSpecies = v_species
     WHERE a.Company = p_company AND a.RecNo = p_voucher;
    PERFORM Main.SP_SwitchRule('posting', false);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetPostingSpecies(integer, integer, integer[], integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_SetPostingSpecies IS
    'Files a just-sent warehouse or service purchase voucher under the species its documents'' kinds give. Called by Clr.SP_SendPosting and dbo.SP_Buy_SendPosting.';
