-- A base kind whose rows are warehouse document rows (Tbl_Clr_DetailDocument of that kind): the warehouse
-- kinds but the service purchases (1013, 1014), the inspection (1162) and the purchase invoices and service
-- purchase request (1167-1171). The goods request (1163) has rules of its own.
CREATE OR REPLACE FUNCTION Clr.Fun_WarehouseBase(p_kind integer)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce((p_kind BETWEEN 1001 AND 1162 AND p_kind NOT IN (1013, 1014)) OR p_kind BETWEEN 1167 AND 1171,
                    false)
$$;
COMMENT ON FUNCTION Clr.Fun_WarehouseBase IS
    'Whether a base kind''s rows are warehouse document rows. Called by Clr.SP_CheckBaseTakes and Clr.Fun_DebrisDocument.';
