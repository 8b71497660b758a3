{
  "names": ["TideOcean/InitialSpectrum"],
  "properties": {
    "Omega": 0.84, "windSpeed": 8, "waveDirFlow": 0.7, "waveAngle": 180, "waveAmp": 1, "fftresolution": 128,
    "sampleFFTSize": [0.314, 0.097, 0.314, 0.314]
  },
  "passes": [{"source": "tide_spectrum.glsl", "defines": ["INITIAL"], "depthTest": "Always", "depthWrite": false,
              "cull": "Off"}]
}
