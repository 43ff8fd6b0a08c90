-- An older shop sale with its rows, factors, gifts, parameter answers and warehouse notes, so that another
-- cashier's step between a till's read of the sale and its next step refuses that step.
SELECT Main.SP_VersionRecords('sal.storesal', 'Sal.Tbl_StoreSal', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('sal.storesal', t, ARRAY['RefRecNo'])
  FROM unnest(ARRAY['Sal.Tbl_StoreSal_List', 'Sal.Tbl_StoreSal_Avamel', 'Sal.Tbl_StoreSal_DetailQtyBelong',
                    'Sal.Tbl_StoreSal_CellarDocument']) t;
SELECT Main.SP_VersionRecords('sal.storesal', 'Sal.Tbl_StoreSal_paramValues', ARRAY['RecNo']);
